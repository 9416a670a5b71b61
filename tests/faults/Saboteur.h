#pragma once

#include <memory>
#include <stdexcept>
#include <thread>

#include "common/Timing.h"
#include "faults/Dice.h"
#include "support/TradingDay.h"

namespace QuendrixAPI::test {

enum class Mischief {
  kBrokenLinks,   // cuts, stalls and damaged packets: what does arrive is true
  kStrayAnswers,  // all that, and answers and records that nobody asked for
  kSilence,       // requests go unanswered and links stay open, so nothing but a time-out or Release ends a wait
};

// Makes a front misbehave for as long as it lives, at random requests and at random moments. It also trades the
// orders that rest.
class Saboteur {
 public:
  Saboteur(StandInFront& front, TradingDay& day, Mischief mischief, Dice& dice)
      : m_front(front), m_day(day), m_mischief(mischief), m_dice(dice.NextSeed()) {
    for (const int function : kFunctions) SpoilSome(function, dice.NextSeed());
    m_thread = std::jthread([this](const std::stop_token& stop) {
      while (!stop.stop_requested()) Strike();
    });
  }

  ~Saboteur() {
    *m_active = false;
    m_thread = {};
    m_front.ResumeReading();
    // What was left unanswered would wait for the time-out.
    if (m_mischief == Mischief::kSilence) m_front.Cut();
  }

 private:
  static constexpr int kFunctions[] = {kHandshake, kHeartbeat, kNextRow, 5019, 5457, 6011, 6013, 6014, 6018, 6021,
                                       6022,       6026,       6030,     6036, 6038, 6052, 6061, 6114, 6145, 9901};
  static constexpr int kTopics[] = {15002, 15003, 15004, 15005, 15006, 15008, 15009, 15011, 15012, 15013, 15014};

  void SpoilSome(int function, Dice::Seed seed) {
    // A login alone asks for dozens of rows.
    const int odds = m_mildness * (function == kNextRow ? 1500 : 150);
    const auto sometimes = [odds, active = m_active, dice = std::make_shared<Dice>(seed)](const Request&) {
      return *active && dice->OneIn(odds);
    };
    m_front.On(function).When(sometimes).Silence();
    if (m_mischief == Mischief::kSilence) return;
    m_front.On(function).When(sometimes).Cut();
    m_front.On(function).When(sometimes).Delay(g_timing.defaultTimeout - std::chrono::milliseconds(1));
    if (m_mischief != Mischief::kStrayAnswers) return;
    m_front.On(function).When(sometimes).Refuse(1, "not now");
    m_front.On(function).When(sometimes).Do([](const Call& call) { call.Answer("Y|2|"); });
    m_front.On(function).When(sometimes).Do([](const Call& call) { call.Answer(Row::Numbered(60)); });
  }

  void Strike() {
    m_dice.Dawdle(std::chrono::milliseconds(20));
    FillAnOrder();
    // Paced by the traffic and not by the clock, so that sessions get as far on a slow machine as on a fast one.
    const std::vector<int> links = m_front.OpenLinks();
    if (links.empty() || m_front.Count() < m_nextStrike) return;
    m_nextStrike = m_front.Count() + m_dice.Below(m_mildness * (m_mischief == Mischief::kStrayAnswers ? 60 : 160));
    const int link = m_dice.OneOf(links);

    if (m_mischief == Mischief::kSilence) {
      if (m_dice.OneIn(4)) m_front.StopReading(link);
    } else if (m_mischief == Mischief::kStrayAnswers && !m_dice.OneIn(3)) {
      m_front.Push(Stray(), link);
    } else {
      Break(link);
    }
  }

  void Break(int link) {
    switch (m_dice.Below(8)) {
      case 0:
        return m_front.CorruptNextPacket(m_dice.Below(40), link);
      case 1:
        m_front.StopReading(link);
        m_dice.Dawdle(2 * g_timing.defaultTimeout);
        return m_front.ResumeReading(link);
      case 2:
        m_front.StopListening();
        m_front.Cut(link);
        m_dice.Dawdle(g_timing.defaultTimeout);
        return m_front.ResumeListening();
      case 3:
        m_front.Push("B|||15007|", link);
        return;
      default:
        return m_front.Cut(link);
    }
  }

  std::string Stray() {
    const int length = Row::kFirstField + m_dice.Below(60);
    const std::string requestId = m_dice.OneIn(2) ? "" : std::to_string(m_dice.Below(60));
    switch (m_dice.Below(5)) {
      case 0:
        return Row::Numbered(length).AsAnswer("", requestId);
      case 1:
        return Row("Y").Set(4, m_dice.Below(4)).AsAnswer("", requestId);
      case 2:
        return Row("N|1|stray|").AsAnswer("", requestId);
      default:
        return Row::Numbered(length).Set(1, {1, "1," + requestId, m_dice.OneOf(kTopics)}).AsPush();
    }
  }

  void FillAnOrder() {
    constexpr int kNewest = 10;
    const int index = m_day.OrderCount() - 1 - m_dice.Below(kNewest);
    if (index < 0) return;
    try {
      m_day.Fill(TradingDay::kFirstLocalNo + index, 1);
    } catch (const std::invalid_argument&) {
      // It is finished. Asking first would not help, since a cancel can come in between.
    }
  }

  StandInFront& m_front;
  TradingDay& m_day;
  const Mischief m_mischief;
  Dice m_dice;
  const int m_mildness = 1 + m_dice.Below(4);
  int m_nextStrike = 0;  // as a count of requests
  // Shared with the front's rules, which stay.
  const std::shared_ptr<std::atomic<bool>> m_active = std::make_shared<std::atomic<bool>>(true);
  std::jthread m_thread;
};

}  // namespace QuendrixAPI::test
