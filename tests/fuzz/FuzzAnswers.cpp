// Answer rows and pushed records, down to the callback. The first line holds the session's settings. Each other line is
// a step: a letter that says where a record goes, a number, a blank and the record.
#include "fuzz/Fuzzing.h"
#include "fuzz/OfflineSession.h"
#include "trader/AnswerTexts.h"
#include "trader/InstrumentRows.h"
#include "trader/OrderRows.h"
#include "trader/RowTexts.h"

namespace QuendrixAPI::test {
namespace {

constexpr std::string_view kUser = OfflineSession::kUser;

// Only a new login takes new instruments.
void LoadInstruments(OfflineSession& session, const CSList& row) {
  ReferenceTables& tables = session.Tables();
  tables.AddInstrument(ReadInstrument(row, tables, session.Context().GetSystemParams().sysMode));
  tables.AddInstrument(ReadListedInstrument(row));
  tables.AddInstrument(ReadCombInstrument(row, tables));
  session.LogIn();
}

void LoadOrder(OfflineSession& session, const CSList& row) {
  session.Context().GetOrderCache().Add(ReadOrderRow(row, session.Context()));
  const OrderSnapshots snapshots = OrderSnapshotTexts(row);
  session.PushFromLibrary(snapshots.asInserted);
  session.PushFromLibrary(snapshots.current);
}

void LoadExecOrder(OfflineSession& session, const CSList& row) {
  session.Context().GetExecOrderCache().Add(ReadExecOrderRow(row, session.Context()));
  session.PushFromLibrary(ExecOrderSnapshotText(row));
}

void ResyncOrder(OfflineSession& session, const CSList& row, int localNo) {
  session.PushFromLibrary(OrderResyncText(row, localNo));
  SessionStream& stream = session.Context().Stream();
  stream.EndOrderLookup(stream.ThisSessionsLookup());
}

template <class Record>
Record AnyOf(const RecordCache<Record>& cache) {
  const std::vector<Record> records = cache.GetOrderMap();
  return records.empty() ? Record{} : records.front();
}

// The pushed record that the library builds from the answer to this request.
std::string BuiltText(int key, const CSList& row, CContext& context) {
  switch (key) {
    case kOrderInsert:
      return OrderInsertText(row, kUser);
    case kCombOrderInsert:
      return CombOrderInsertText(row);
    case kOrderAction:
      return OrderActionText(row, kUser, AnyOf(context.GetOrderCache()));
    case kCombOrderAction:
      return CombOrderActionText(row);
    case kExecOrderInsert:
      return ExecOrderInsertText(row, kUser);
    case kExecOrderAction:
      return ExecOrderActionText(row, kUser, AnyOf(context.GetExecOrderCache()));
    case kInitTrades:
      return TradeSnapshotText(row, kUser, AnyOf(context.GetOrderCache()));
    default:
      return ExchangeStatusText(row);
  }
}

void TakeStep(OfflineSession& session, char step, int number, const std::string& record) {
  switch (step) {
    case 't':
    case 'T':
      return session.TradeAnswer(number, record, step == 'T');
    case 'q':
    case 'Q':
      return session.QueryAnswer(number, record, step == 'Q');
    case 'b':
      return session.PushFromLibrary(BuiltText(number, CSList(record), session.Context()));
    case 'i':
      return LoadInstruments(session, CSList(record));
    case 'o':
      return LoadOrder(session, CSList(record));
    case 'e':
      return LoadExecOrder(session, CSList(record));
    case 'r':
      return ResyncOrder(session, CSList(record), number);
    default:
      return session.PushFromServer(record);
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  OfflineSession session(TakePiece(input, '\n'));
  session.LogIn();
  while (!input.empty()) {
    std::string_view line = TakePiece(input, '\n');
    const std::string_view step = TakePiece(line, ' ');
    if (!step.empty()) TakeStep(session, step[0], ToInt(step.substr(1)), ExpandRecord(line));
  }
}

}  // namespace QuendrixAPI::test
