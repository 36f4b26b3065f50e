// SpeechModule: the speech module (Flite and its voice, the PulseAudio
// client), a shared object built with the program and loaded only when the
// voice first connects, on the voice's worker thread, so that none of its
// libraries is mapped while the program starts.
//
// ModuleSynthesizer and ModuleAudioSink stand for the module's synthesiser
// and audio output before it is loaded: their first Load or Open loads it,
// and a module that cannot be loaded is a kNoVoice failure, tried again on
// the next Load or Open.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "speech/audio_sink.h"
#include "speech/speech_status.h"
#include "speech/synthesizer.h"

namespace lexmira {

struct SpeechModuleEntry;

class SpeechModule {
 public:
  // The module installed with this program.
  static SpeechModule& OfThisProgram();
  // The module file at `path`, which must be absolute.
  explicit SpeechModule(std::string path);
  SpeechModule(const SpeechModule&) = delete;
  SpeechModule& operator=(const SpeechModule&) = delete;

  const std::string& path() const { return path_; }
  // Loads the module unless it is loaded; safe from any thread. Once loaded
  // it stays for the rest of the process (Flite keeps globals).
  SpeechStatus Load();
  // The module's parts; only after a successful Load.
  std::unique_ptr<Synthesizer> MakeSynthesizer();
  std::unique_ptr<AudioSink> MakeAudioSink();

 private:
  const std::string path_;
  std::mutex mutex_;
  const SpeechModuleEntry* entry_ = nullptr;  // under mutex_ until set
};

// The module's path for a program file: an absolute path derived from the
// program's own, the same way in the build folder and when installed, never
// from the working directory.
std::string SpeechModulePathFor(const std::string& program_file);

// The program's own parts: Flite's synthesiser and the desktop's audio
// server, from the module installed with it, loaded when first used.
std::unique_ptr<Synthesizer> ProgramSynthesizer();
std::unique_ptr<AudioSink> DesktopAudioSink();

class ModuleSynthesizer : public Synthesizer {
 public:
  explicit ModuleSynthesizer(SpeechModule& module) : module_(module) {}
  SpeechStatus Load(unsigned language_id) override;
  int SampleRate() const override;
  SpeechStatus Speak(unsigned language_id, std::string_view text,
                     const ChunkHandler& on_chunk) override;

 private:
  SpeechModule& module_;
  std::unique_ptr<Synthesizer> loaded_;
};

class ModuleAudioSink : public AudioSink {
 public:
  explicit ModuleAudioSink(SpeechModule& module) : module_(module) {}
  SpeechStatus Open(int sample_rate) override;
  SpeechStatus Write(std::span<const std::int16_t> samples) override;
  SpeechStatus Drain() override;
  void Pause() override;
  void Close() override;
  void Interrupt() override;

 private:
  SpeechModule& module_;
  std::mutex mutex_;  // guards loaded_ against Interrupt from other threads
  std::unique_ptr<AudioSink> loaded_;
};

}  // namespace lexmira
