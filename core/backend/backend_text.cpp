#include "core/backend/backend_text.h"

#include "platform/backend/veltrix_backend.h"

namespace {

// Frees the backend's text however the copy ends, so a failed allocation cannot
// leak it.
struct FreeOnExit {
  char* text;
  ~FreeOnExit() { Free(text); }
};

}  // namespace

std::string takeBackendText(char* text) {
  const FreeOnExit release{text};
  return text ? std::string(text) : std::string();
}

BackendText::~BackendText() { Free(m_text); }
