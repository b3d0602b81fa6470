#include "commands/NmeaStream.h"

namespace tarnwell {

long streamSentences(DatagramLink& link, const std::vector<std::string>& sentences,
                     std::optional<double> repeatSeconds, std::ostream& err, const std::string& program,
                     const std::string& named) {
  long rounds = 0;
  std::string lastFailure;
  for (;;) {
    for (const std::string& sentence : sentences) {
      const Checked sent = link.send(sentence);
      const std::string failure = sent ? std::string() : sent.why().message;
      if (!failure.empty() && failure != lastFailure)
        err << program << ": warning: cannot send to " << named << ": " << failure << std::endl;
      lastFailure = failure;
    }
    ++rounds;
    if (!repeatSeconds || !link.wait(*repeatSeconds)) return rounds;
  }
}

}  // namespace tarnwell
