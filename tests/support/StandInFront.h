#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/FrontServer.h"
#include "support/Row.h"

namespace QuendrixAPI::test {

class StandInFront;

// A request in the hands of a handler, with the ways to reply to it.
class Call : public Request {
 public:
  Call(Request request, StandInFront& front) : Request(std::move(request)), m_front(&front) {}

  // Fields 1 and 2 are echoed, so the answer is given from field 3 on: Answer("Y|a|b").
  void Answer(const Row& answer) const;
  void Refuse(int code, std::string_view reason) const;
  // Answers "Y" with the number of rows, or with `announced`. The link's next-row requests then get the rows.
  void Rows(std::vector<Row> rows, std::optional<int> announced = {}) const;
  // A whole text to this link: a pushed record or a stray answer.
  void Push(std::string_view record) const;

  StandInFront& Front() const { return *m_front; }

 private:
  StandInFront* m_front;
};

// Keeps requests waiting until a test lets them go. Copies are the same gate.
class Gate {
 public:
  // Lets the waiting requests go on, and later ones pass.
  void Release() const;

 private:
  friend class Rule;
  struct State {
    std::mutex mutex;
    bool released = false;                       // guarded by mutex
    std::vector<std::function<void()>> waiting;  // guarded by mutex
  };

  void WhenReleased(std::function<void()> resume) const;

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

// What the front does with the requests of one function: some conditions, then steps that run in the order written.
// A rule comes into force at the end of its statement.
class Rule {
 public:
  // Handlers and conditions run on the front's one thread, so they must not block. They may call the front.
  using Handler = std::function<void(const Call&)>;
  using Condition = std::function<bool(const Request&)>;

  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;
  ~Rule();

  Rule& When(Condition condition);
  Rule& WhenField(int index, std::string text);
  // Lets this many requests go by first.
  Rule& After(int count);
  Rule& Times(int count);
  Rule& Once() { return Times(1); }

  // Steps that leave the reply open. A rule with no others passes the request on to the next rule.
  // While one request is delayed or held, the front serves all others, those of the same link too.
  Rule& Delay(std::chrono::milliseconds delay);
  Rule& Hold(const Gate& gate);
  Rule& Push(std::string record);
  Rule& EditPacket(PacketEdit edit);
  Rule& Corrupt(std::size_t offset);
  Rule& Do(Handler handler);

  // Steps that settle the reply.
  Rule& Answer(Row answer);
  Rule& Refuse(int code, std::string reason);
  Rule& Rows(std::vector<Row> rows, std::optional<int> announced = {});
  Rule& Silence();
  Rule& Cut();
  Rule& Handle(Handler handler);

 private:
  friend class StandInFront;
  // A step either acts at once, or waits and calls `resume` later, from any thread.
  struct Step {
    Handler act;
    std::function<void(EventLoop& loop, std::function<void()> resume)> wait;
  };
  struct Script {
    std::vector<Condition> conditions;
    int toSkip = 0;
    std::optional<int> usesLeft;
    std::vector<Step> steps;
    bool settles = false;
  };

  Rule(StandInFront& front, int function) : m_front(front), m_function(function) {}

  StandInFront& m_front;
  int m_function;
  std::shared_ptr<Script> m_script = std::make_shared<Script>();
};

// A broker's front for tests, the demo and the benchmark. FrontServer has its pushes and its faults of the wire.
//
//   front.On(6021).Refuse(31, "no money");
//   front.On(6145).Delay(50ms).Rows({"a|b", Row().Set(5, "x")});
//   front.On(kNextRow).After(1).Once().Cut();
//   front.On(6022).Hold(gate);                     // then answers as it did before
//   front.On(kHeartbeat).Silence();
//   EXPECT_EQ(front.WaitFor(6021).Field(9), "cu2701");
//
// Rules with Once or Times go first, oldest first; then the others, newest first. Without a rule the front answers
// handshakes and heartbeats, accepts logins, pages rows, and refuses everything else with kNotScripted.
class StandInFront : public FrontServer {
 public:
  // For Count, Requests and WaitFor: every request, but no handshake or heartbeat.
  static constexpr int kAnyFunction = std::numeric_limits<int>::min();
  static constexpr int kNotScripted = 9999;

  explicit StandInFront(FrontOptions options = {});
  ~StandInFront();

  Rule On(int function) { return {*this, function}; }

  int Count(int function = kAnyFunction) const;
  std::vector<Request> Requests(int function = kAnyFunction) const;
  // The n-th request of a function, from 1, once its steps have run or are waiting. Throws when it does not come.
  Request WaitFor(int function, int nth = 1) const;
  // A long run keeps its memory flat this way. Count goes on counting.
  void StopRecording();
  // The most requests that came within any `window` from `since` on, as a front that limits the request rate counts
  // them: logins and flow-control queries too, but no next-row request.
  int MostInAnyWindow(std::chrono::milliseconds window, std::chrono::steady_clock::time_point since) const;

 private:
  friend class Call;
  friend class Rule;
  using Scripts = std::vector<std::shared_ptr<Rule::Script>>;
  struct Received {
    int count = 0;
    int handled = 0;
    std::vector<std::shared_ptr<const Call>> calls;
  };
  struct Job {
    std::shared_ptr<const Call> call;
    std::vector<Rule::Step> steps;
    std::size_t next = 0;
  };

  void AddRule(int function, std::shared_ptr<Rule::Script> script);
  void OnRequest(Request request);
  std::vector<Rule::Step> ChooseSteps(const Request& request);
  void RunSteps(const std::shared_ptr<Job>& job);
  void ReplyByDefault(const Call& call);
  void SetCursor(int link, std::vector<Row> rows);
  std::optional<Row> TakeNextRow(int link);

  mutable std::mutex m_scriptMutex;
  mutable std::condition_variable m_handled;
  std::map<int, Scripts> m_rules;              // guarded by m_scriptMutex; in the order they are tried
  mutable std::map<int, Received> m_received;  // guarded by m_scriptMutex
  bool m_recording = true;                     // guarded by m_scriptMutex
  std::map<int, std::deque<Row>> m_cursors;    // guarded by m_scriptMutex; by link
};

inline constexpr int kNextRow = 0;

}  // namespace QuendrixAPI::test
