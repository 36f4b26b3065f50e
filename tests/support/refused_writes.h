// Writes refused as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

// While it lives, every write of this process past a file's first byte fails
// with EFBIG (instead of raising SIGXFSZ).
class RefusedWrites {
 public:
  RefusedWrites() {
    getrlimit(RLIMIT_FSIZE, &saved_limit_);
    saved_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_limit_;
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~RefusedWrites() {
    setrlimit(RLIMIT_FSIZE, &saved_limit_);
    signal(SIGXFSZ, saved_handler_);
  }
  RefusedWrites(const RefusedWrites&) = delete;
  RefusedWrites& operator=(const RefusedWrites&) = delete;

 private:
  rlimit saved_limit_{};
  sighandler_t saved_handler_ = SIG_DFL;
};

}  // namespace test_support
