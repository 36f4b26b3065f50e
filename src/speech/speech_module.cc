#include "speech/speech_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "speech/speech_module_entry.h"

namespace lexmira {
namespace {

// The module's file relative to the program's folder; the build derives it
// from the install rules and places the module there in the build folder too.
constexpr char kModuleFromProgram[] = LEXMIRA_SPEECH_MODULE_FROM_PROGRAM;
constexpr char kProgramFileLink[] = "/proc/self/exe";

std::string DlError() {
  const char* reason = ::dlerror();
  return reason != nullptr ? reason : "unknown reason";
}

std::string ThisProgramFile() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink(kProgramFileLink, error);
  return error ? std::string() : program.string();
}

}  // namespace

std::string SpeechModulePathFor(const std::string& program_file) {
  const std::filesystem::path program(program_file);
  if (!program.is_absolute()) return "";
  return (program.parent_path() / kModuleFromProgram).lexically_normal().string();
}

SpeechModule& SpeechModule::OfThisProgram() {
  static SpeechModule module(SpeechModulePathFor(ThisProgramFile()));
  return module;
}

std::unique_ptr<Synthesizer> ProgramSynthesizer() {
  return std::make_unique<ModuleSynthesizer>(SpeechModule::OfThisProgram());
}

std::unique_ptr<AudioSink> DesktopAudioSink() {
  return std::make_unique<ModuleAudioSink>(SpeechModule::OfThisProgram());
}

SpeechModule::SpeechModule(std::string path) : path_(std::move(path)) {}

SpeechStatus SpeechModule::Load() {
  std::lock_guard lock(mutex_);
  if (entry_ != nullptr) return SpeechStatus::OK();
  // Only an absolute path: dlopen would search the library path for a bare
  // name, and a relative one names a file in the working directory.
  if (path_.empty() || path_.front() != '/') {
    return SpeechStatus::NoVoice("the speech module's place is unknown: \"" + path_ + "\"");
  }
  void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return SpeechStatus::NoVoice(DlError());
  using EntryFunction = const SpeechModuleEntry* (*)();
  auto entry_function = reinterpret_cast<EntryFunction>(::dlsym(handle, kSpeechModuleEntryName));
  const SpeechModuleEntry* entry = entry_function != nullptr ? entry_function() : nullptr;
  if (entry == nullptr || entry->version != kSpeechModuleVersion) {
    ::dlclose(handle);
    return SpeechStatus::NoVoice(path_ + " is not this program's speech module");
  }
  entry_ = entry;  // the handle is kept open for good
  return SpeechStatus::OK();
}

std::unique_ptr<Synthesizer> SpeechModule::MakeSynthesizer() {
  std::lock_guard lock(mutex_);
  return entry_->make_synthesizer();
}

std::unique_ptr<AudioSink> SpeechModule::MakeAudioSink() {
  std::lock_guard lock(mutex_);
  return entry_->make_audio_sink();
}

SpeechStatus ModuleSynthesizer::Load(unsigned language_id) {
  if (loaded_ == nullptr) {
    if (SpeechStatus status = module_.Load(); !status.ok()) return status;
    loaded_ = module_.MakeSynthesizer();
  }
  return loaded_->Load(language_id);
}

int ModuleSynthesizer::SampleRate() const { return loaded_->SampleRate(); }

SpeechStatus ModuleSynthesizer::Speak(unsigned language_id, std::string_view text,
                                      const ChunkHandler& on_chunk) {
  if (SpeechStatus status = Load(language_id); !status.ok()) return status;
  return loaded_->Speak(language_id, text, on_chunk);
}

// Only Open creates the loaded output, on the worker thread that also makes
// every other call but Interrupt; so those read it without the lock.
SpeechStatus ModuleAudioSink::Open(int sample_rate) {
  if (loaded_ == nullptr) {
    if (SpeechStatus status = module_.Load(); !status.ok()) return status;
    std::unique_ptr<AudioSink> output = module_.MakeAudioSink();
    std::lock_guard lock(mutex_);
    loaded_ = std::move(output);
  }
  return loaded_->Open(sample_rate);
}

SpeechStatus ModuleAudioSink::Write(std::span<const std::int16_t> samples) {
  return loaded_->Write(samples);
}

SpeechStatus ModuleAudioSink::Drain() { return loaded_->Drain(); }

void ModuleAudioSink::Pause() {
  if (loaded_ != nullptr) loaded_->Pause();
}

void ModuleAudioSink::Close() {
  if (loaded_ != nullptr) loaded_->Close();
}

void ModuleAudioSink::Interrupt() {
  std::lock_guard lock(mutex_);
  if (loaded_ != nullptr) loaded_->Interrupt();
}

}  // namespace lexmira
