/*
 * Answers a client's requests by rules that a test sets for function numbers. OnRequest notes each
 * request, ChooseSteps gathers the steps of the matching rules, and RunSteps performs them,
 * pausing at waits; a request that no rule settles gets ReplyByDefault. A Rule collects its script
 * through chained calls and is added when it is destroyed. Counts, rules and row cursors are
 * shared between the test's thread and the loop under m_scriptMutex, which is not held while
 * conditions and steps run, because these may call back into the front.
 */
#include "support/StandInFront.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "support/Eventually.h"

namespace QuendrixAPI::test {
namespace {

bool IsLogin(int function) { return function == 6011 || function == 5501 || function == 61; }

// The lists that a request is entered in.
std::vector<int> ListsOf(int function) {
  // These are kept out of the kAnyFunction list, so heartbeats do not disturb a count of all
  // requests.
  if (function == kHandshake || function == kHeartbeat || function == kHeartbeatAnswer) return {function};
  return {function, StandInFront::kAnyFunction};
}

}  // namespace

void Call::Answer(const Row& answer) const {
  m_front->SendPacket(kPacketDataAnswer, header.sequence, answer.AsAnswer(Field(1), Field(2)), link);
}

void Call::Refuse(int code, std::string_view reason) const { Answer(Row().Set(3, {'N', code, reason, ""})); }

void Call::Rows(std::vector<Row> rows, std::optional<int> announced) const {
  const int count = announced.value_or(static_cast<int>(rows.size()));
  // The rows must be in place before the answer goes out, as the client may ask for the first one
  // as soon as it has the count.
  m_front->SetCursor(link, std::move(rows));
  Answer(Row().Set(3, {'Y', count, ""}));
}

void Call::Push(std::string_view record) const { m_front->Push(record, link); }

void Gate::Release() const {
  const std::lock_guard lock(m_state->mutex);
  m_state->released = true;
  // Emptying the list first lets each continuation run once, even if Release is called again. They
  // run with the gate's mutex held; the one that RunSteps passes only posts to the loop.
  for (const auto& resume : std::exchange(m_state->waiting, {})) resume();
}

void Gate::WhenReleased(std::function<void()> resume) const {
  const std::lock_guard lock(m_state->mutex);
  if (m_state->released) {
    resume();
  } else {
    m_state->waiting.push_back(std::move(resume));
  }
}

// Adds the rule only now, so a chain such as On(6061).Answer("Y|") takes effect as a whole at the
// end of its statement.
Rule::~Rule() { m_front.AddRule(m_function, std::move(m_script)); }

Rule& Rule::When(Condition condition) {
  m_script->conditions.push_back(std::move(condition));
  return *this;
}

Rule& Rule::WhenField(int index, std::string text) {
  return When([index, text = std::move(text)](const Request& request) { return request.Field(index) == text; });
}

// Counts only requests that meet the conditions: After(2).Times(1) acts on the third such request
// alone.
Rule& Rule::After(int count) {
  m_script->toSkip = count;
  return *this;
}

Rule& Rule::Times(int count) {
  m_script->usesLeft = count;
  return *this;
}

// Holds back just the steps added after it, so it belongs before Answer in the chain.
Rule& Rule::Delay(std::chrono::milliseconds delay) {
  m_script->steps.push_back({{}, [delay](EventLoop& loop, auto resume) { loop.Post(std::move(resume), delay); }});
  return *this;
}

Rule& Rule::Hold(const Gate& gate) {
  m_script->steps.push_back({{}, [gate](EventLoop&, auto resume) { gate.WhenReleased(std::move(resume)); }});
  return *this;
}

Rule& Rule::Push(std::string record) {
  return Do([record = std::move(record)](const Call& call) { call.Push(record); });
}

Rule& Rule::EditPacket(PacketEdit edit) {
  return Do([edit = std::move(edit)](const Call& call) { call.Front().EditNextPacket(edit, call.link); });
}

Rule& Rule::Corrupt(std::size_t offset) {
  return Do([offset](const Call& call) { call.Front().CorruptNextPacket(offset, call.link); });
}

Rule& Rule::Do(Handler handler) {
  // Steps are copied for each request, and a handler may hold many rows or a count of its own.
  auto shared = std::make_shared<Handler>(std::move(handler));
  m_script->steps.push_back({[shared](const Call& call) { (*shared)(call); }, {}});
  return *this;
}

Rule& Rule::Answer(Row answer) {
  return Handle([answer = std::move(answer)](const Call& call) { call.Answer(answer); });
}

Rule& Rule::Refuse(int code, std::string reason) {
  return Handle([code, reason = std::move(reason)](const Call& call) { call.Refuse(code, reason); });
}

Rule& Rule::Rows(std::vector<Row> rows, std::optional<int> announced) {
  return Handle([rows = std::move(rows), announced](const Call& call) { call.Rows(rows, announced); });
}

// Settles with a handler that does nothing, which keeps the default reply from being sent.
Rule& Rule::Silence() {
  return Handle([](const Call&) {});
}

Rule& Rule::Cut() {
  return Handle([](const Call& call) { call.Front().Cut(call.link); });
}

// Settling means that no later rule is looked at and no default reply follows. Do alone leaves
// both possible.
Rule& Rule::Handle(Handler handler) {
  m_script->settles = true;
  return Do(std::move(handler));
}

StandInFront::StandInFront(FrontOptions options)
    : FrontServer(
          std::move(options), [this](Request request) { OnRequest(std::move(request)); },
          [this](int link) { SetCursor(link, {}); }) {
  // Comes last, in the body, because the callbacks handed to FrontServer use members that do not
  // exist until its constructor has returned.
  ResumeListening();
}

// Stops the loop while the members that its callbacks use still exist.
StandInFront::~StandInFront() { Loop()->Stop(); }

int StandInFront::Count(int function) const {
  const std::lock_guard lock(m_scriptMutex);
  return m_received[function].count;
}

std::vector<Request> StandInFront::Requests(int function) const {
  const std::lock_guard lock(m_scriptMutex);
  std::vector<Request> requests;
  for (const auto& call : m_received[function].calls) requests.push_back(*call);
  return requests;
}

Request StandInFront::WaitFor(int function, int nth) const {
  std::unique_lock lock(m_scriptMutex);
  const Received& received = m_received[function];
  // Waits on handled, not count, so by the time this returns the request's steps have run, at
  // least up to their first wait.
  if (!m_handled.wait_for(lock, kPatience, [&] { return received.handled >= nth; })) {
    throw std::runtime_error("the front waited for " + std::to_string(nth) + " of function " +
                             std::to_string(function) + " and got " + std::to_string(received.handled));
  }
  return *received.calls.at(nth - 1);
}

void StandInFront::StopRecording() {
  const std::lock_guard lock(m_scriptMutex);
  m_recording = false;
}

int StandInFront::MostInAnyWindow(std::chrono::milliseconds window, std::chrono::steady_clock::time_point since) const {
  std::vector<std::chrono::steady_clock::time_point> arrivals;
  for (const Request& request : Requests()) {
    if (request.function != kNextRow && request.arrival >= since) arrivals.push_back(request.arrival);
  }
  int most = 0;
  // A sliding window over ascending arrivals. Requests exactly one window apart do not share it:
  // with 1000 ms and arrivals at 0, 400, 900 and 1000, the last one drops the first, and the most
  // is 3. The window must be longer than zero, or first would run past last.
  for (std::size_t first = 0, last = 0; last < arrivals.size(); ++last) {
    while (arrivals[last] - arrivals[first] >= window) ++first;
    most = std::max(most, static_cast<int>(last - first + 1));
  }
  return most;
}

void StandInFront::AddRule(int function, std::shared_ptr<Rule::Script> script) {
  const std::lock_guard lock(m_scriptMutex);
  Scripts& rules = m_rules[function];
  // Rules with a limit stand before lasting ones in the order they were added, and a new lasting
  // rule goes before older ones. Adding lasting A, limited B and C, then lasting D gives B, C, D,
  // A.
  const auto firstLasting = std::find_if(rules.begin(), rules.end(), [](const auto& rule) { return !rule->usesLeft; });
  rules.insert(firstLasting, std::move(script));
}

void StandInFront::OnRequest(Request request) {
  request.arrival = std::chrono::steady_clock::now();
  const auto call = std::make_shared<const Call>(std::move(request), *this);
  const std::vector<int> lists = ListsOf(call->function);
  std::unique_lock lock(m_scriptMutex);
  for (const int list : lists) {
    ++m_received[list].count;
    if (m_recording) m_received[list].calls.push_back(call);
  }
  lock.unlock();

  RunSteps(std::make_shared<Job>(Job{call, ChooseSteps(*call)}));

  lock.lock();
  for (const int list : lists) ++m_received[list].handled;
  m_handled.notify_all();
}

std::vector<Rule::Step> StandInFront::ChooseSteps(const Request& request) {
  std::unique_lock lock(m_scriptMutex);
  std::erase_if(m_rules[request.function], [](const auto& rule) { return rule->usesLeft == 0; });
  const Scripts rules = m_rules[request.function];
  lock.unlock();

  std::vector<Rule::Step> steps;
  for (const auto& rule : rules) {
    const auto holds = [&](const Rule::Condition& condition) { return condition(request); };
    if (!std::all_of(rule->conditions.begin(), rule->conditions.end(), holds)) continue;
    const std::lock_guard counting(m_scriptMutex);
    if (rule->toSkip > 0) {
      --rule->toSkip;
      continue;
    }
    if (rule->usesLeft) --*rule->usesLeft;
    // Steps of rules that do not settle pile up in front of those of the one that does.
    steps.insert(steps.end(), rule->steps.begin(), rule->steps.end());
    if (rule->settles) return steps;
  }
  steps.push_back({[this](const Call& call) { ReplyByDefault(call); }, {}});
  return steps;
}

void StandInFront::RunSteps(const std::shared_ptr<Job>& job) {
  while (job->next < job->steps.size()) {
    const Rule::Step step = std::move(job->steps[job->next++]);
    if (step.act) {
      step.act(*job->call);
      continue;
    }
    // A gate may be released after the front is gone.
    step.wait(*Loop(), [this, job, weakLoop = std::weak_ptr(Loop())] {
      // The rest of the job runs on the loop, not on the thread that released the gate. If the
      // loop is gone, the job is dropped without touching this.
      if (const auto loop = weakLoop.lock()) loop->Post([this, job] { RunSteps(job); });
    });
    return;
  }
}

void StandInFront::ReplyByDefault(const Call& call) {
  if (call.function == kHeartbeatAnswer) return;
  if (call.function == kHeartbeat) {
    SendPacket(kPacketHeartbeatAnswer, call.header.sequence, "", call.link);
  } else if (call.function == kHandshake) {
    SendPacket(kPacketHandshakeAnswer, call.header.sequence, MakeHandshakeAnswer(), call.link);
  } else if (IsLogin(call.function)) {
    call.Answer("Y|");
  } else if (call.function != kNextRow) {
    call.Refuse(kNotScripted, "function not scripted");
  } else if (const auto row = TakeNextRow(call.link)) {
    call.Answer(*row);
  } else {
    call.Refuse(kNotScripted, "no more rows");
  }
}

// Replaces the link's rows, so those left from an earlier query cannot mix with the new ones; an
// empty list just clears them.
void StandInFront::SetCursor(int link, std::vector<Row> rows) {
  const std::lock_guard lock(m_scriptMutex);
  m_cursors.erase(link);
  for (Row& row : rows) m_cursors[link].push_back(std::move(row));
}

std::optional<Row> StandInFront::TakeNextRow(int link) {
  const std::lock_guard lock(m_scriptMutex);
  std::deque<Row>& cursor = m_cursors[link];
  if (cursor.empty()) return std::nullopt;
  Row row = std::move(cursor.front());
  cursor.pop_front();
  return row;
}

}  // namespace QuendrixAPI::test
