#include "push/PushEngine.h"

#include "push/HandedOnMemory.h"
#include "push/PushEngineV6.h"
#include "push/PushEngineV8.h"

namespace QuendrixAPI {

UnkeptStream PushEngine::Init(PushSession& session) {
  const RecursiveLock lock(m_lock);
  Release();
  m_stream = session.GetStreamIdentity();
  if (m_stream.sequenced) {
    m_implementation = std::make_unique<push_engine_imp_V8>(session);
  } else {
    m_implementation = std::make_unique<push_engine_imp_V6>(session);
  }
  return m_implementation->Init(m_stream, RecallHandedOn(m_stream));
}

int PushEngine::Release() {
  const RecursiveLock lock(m_lock);
  if (!m_implementation) return 0;
  RememberHandedOn(m_stream, m_implementation->TakeHandedOn());
  m_implementation->Stop();
  m_implementation.reset();
  return 0;
}

void PushEngine::SetPrivateResume(int resumeType) {
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->SetPrivateResume(resumeType);
}

void PushEngine::SetPublicResume(int resumeType) {
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->SetPublicResume(resumeType);
}

void PushEngine::OnPush(std::string_view record) {
  const PushRecord split(record);
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->OnPush(split);
}

void PushEngine::BeginLookAhead() {
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->BeginLookAhead();
}

void PushEngine::LookAhead(std::string_view record) {
  const PushRecord split(record);
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->LookAhead(split);
}

void PushEngine::AfterCallback(int topic) {
  const RecursiveLock lock(m_lock);
  if (m_implementation) m_implementation->AfterCallback(topic);
}

bool PushEngine::Store(std::string_view record, bool isPrivate) {
  const RecursiveLock lock(m_lock);
  return m_implementation && m_implementation->Store(record, isPrivate);
}

}  // namespace QuendrixAPI
