/*
 * Builds the message the user sees for a failed SpeechStatus. It joins a headline chosen by the
 * failure's code, the status detail in full-width parentheses, the shared kNotSpoken clause, and
 * advice that fits the cause.
 */
#include "speech/failure_text.h"

namespace lexmira {
namespace {

constexpr char kNotSpoken[] = "，单词暂时不会被朗读。";
constexpr char kCheckAudio[] =
    "请检查声音设备和音频服务；声音恢复后，朗读会自动继续。";
constexpr char kCheckInstallation[] =
    "请检查 Lexmira 的安装是否完整（需要 Flite 语音库和 PulseAudio 客户端库）；"
    "修复后，朗读会自动继续。";
constexpr char kRetried[] = "朗读会自动再试。";

}  // namespace

std::string FailureText(const SpeechStatus& failure) {
  const std::string detail = "（" + failure.detail() + "）";
  switch (failure.code()) {
    case SpeechStatus::Code::kNoVoice:
      return "无法加载语音组件" + detail + kNotSpoken + kCheckInstallation;
    case SpeechStatus::Code::kNoAudioOutput:
      return "没有可用的音频输出" + detail + kNotSpoken + kCheckAudio;
    case SpeechStatus::Code::kAudioLost:
      return "音频输出无法播放声音" + detail + kNotSpoken + kCheckAudio;
    // Synthesis failures and an OK status fall through to the message after the switch, which ends
    // with kRetried instead of setup advice.
    case SpeechStatus::Code::kSynthesis:
    case SpeechStatus::Code::kOk:
      break;
  }
  return "语音合成失败" + detail + kNotSpoken + kRetried;
}

}  // namespace lexmira
