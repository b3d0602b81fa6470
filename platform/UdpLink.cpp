#include "platform/UdpLink.h"

#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

namespace tarnwell {

namespace {

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

UdpLink::~UdpLink() {
  if (socket_ >= 0) ::close(socket_);
}

Checked UdpLink::open(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int failed = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); failed != 0)
    return refused(failed == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(failed));
  std::string reason = "no address";
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      reason = std::strerror(errno);
      continue;
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      socket_ = fd;
      break;
    }
    reason = std::strerror(errno);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  if (socket_ < 0) return refused(reason);
  return passed;
}

Checked UdpLink::send(std::string_view datagram) {
  if (!holdingSignals_) {
    const sigset_t set = stopSignals();
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    holdingSignals_ = true;
  }
  if (socket_ < 0) return refused("not open");
  for (;;) {
    const ssize_t sent = ::send(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    if (sent >= 0) return passed;
    if (errno != EINTR) return refused(std::strerror(errno));
  }
}

bool UdpLink::wait(double seconds) {
  const sigset_t set = stopSignals();
  if (!holdingSignals_) {
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    holdingSignals_ = true;
  }
  timespec until{};
  ::clock_gettime(CLOCK_MONOTONIC, &until);
  const double whole = std::floor(seconds);
  until.tv_sec += static_cast<time_t>(whole);
  until.tv_nsec += static_cast<long>((seconds - whole) * 1e9);
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  for (;;) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    timespec left{until.tv_sec - now.tv_sec, until.tv_nsec - now.tv_nsec};
    if (left.tv_nsec < 0) {
      left.tv_sec -= 1;
      left.tv_nsec += 1000000000L;
    }
    if (left.tv_sec < 0) return true;
    const int got = ::sigtimedwait(&set, nullptr, &left);
    if (got == SIGINT || got == SIGTERM) return false;
    if (got < 0 && errno == EAGAIN) return true;
    // Another signal interrupted the wait: wait out the rest.
  }
}

}  // namespace tarnwell
