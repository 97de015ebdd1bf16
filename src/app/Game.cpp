#include "app/Game.h"

#include <iostream>
#include <sstream>

#include "app/Automation.h"
#include "game/battle/FightSpeedChoice.h"
#include "game/flow/Loader.h"
#include "game/persistence/StaleSaveFiles.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SoundAssets.h"
#ifdef KR_WITH_OPENAL
#include "platform/openal/OpenAlAudioDevice.h"
#endif

namespace app {

bool Game::Start(const Options& options, const std::string& assetsDir, std::ostream& err) {
    dataDir_ = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;

    // The configuration must be whole before anything runs: the game refuses to start rather than
    // fail later in play.
    std::vector<std::string> faults, configFaults;
    assets_.Load(assetsDir, faults);
    if (!assets_.LoadConfig(configFaults)) {
        for (const auto& f : configFaults) err << f << "\n";
        err << "kingsroll: the configuration in " << assetsDir << "/config has faults; not starting\n";
        return false;
    }
    if (faults.empty()) scenes::CheckScenes(assets_, dataDir_, faults);
    if (!faults.empty()) {
        for (auto& f : faults) err << f << "\n";
        err << "kingsroll: the scene layouts have faults; not starting\n";
        return false;
    }

    runtime_ = std::make_unique<engine::Runtime>(dataDir_, options.seed);
    engine::Runtime& rt = *runtime_;
    if (options.traceFile == "-") {
        rt.trace().SetSink(&std::cout);
    } else if (!options.traceFile.empty()) {
        traceFile_.open(options.traceFile, std::ios::trunc);
        if (!traceFile_) {
            err << "kingsroll: cannot write the trace file " << options.traceFile << "\n";
            return false;
        }
        rt.trace().SetSink(&traceFile_);
    }
    std::string error;
    // A data directory that cannot be made (a file in its place) does not stop the game: nothing
    // can be saved, and the save notice tells the player so.
    if (!rt.files().EnsureDirectory(&error)) err << "kingsroll: " << error << "; progress cannot be saved\n";
    std::string message;
    if (!rt.prefs().Load(&message)) err << "kingsroll: " << message << "\n";
    game::RemoveStaleSaveFiles(rt.files());
    rt.analytics().SetSinkFile("analytics.jsonl");
    // Sound: OpenAL in a window, the recording device headless (vibration is recorded in both);
    // the clips are synthesised one a frame from the second frame on (the first is drawn without
    // waiting for them), and any asked for sooner when it is asked for.
#ifdef KR_WITH_OPENAL
    if (!options.headless) {
        if (auto device = platform::OpenAlAudioDevice::Open(&rt.trace(), &error)) rt.SetAudioDevice(std::move(device));
        else err << "kingsroll: " << error << "; playing without sound\n";
    }
#endif
    if (!scenes::SoundAssets::MakeClips(assets_, rt.audio(), faults))
        for (auto& f : faults) err << "kingsroll: " << f << "\n";
    rt.AddPhaseHandler(engine::Phase::Render, [&rt, firstFrame = true]() mutable {
        if (!firstFrame) rt.audio().MakeNextClip();
        firstFrame = false;
    });

    // --fight-speed stands for the stored choice during this run (0: the stored one).
    game::FightSpeedChoice::SetForRun(options.fightSpeed);
    scenes::RegisterScenes(rt, assets_);
    game::Loader::SetToBattleScene(false);
    rt.LoadSceneNow(game::Loader::Name(game::Loader::Scene::LoadingScene));

    // The game holds the recording itself, to tell at the end whether it was written whole. It is
    // opened once the script has been read, so a script that is refused leaves the file as it was.
    AutomationOptions automation{options.replayFile, "", options.autoplay};
    if (!AttachAutomation(rt, automation, &error)) {
        err << "kingsroll: " << error << "\n";
        return false;
    }
    traceName_ = options.traceFile;
    recordName_ = options.recordFile;
    if (!options.recordFile.empty()) {
        auto out = std::make_unique<std::ofstream>(options.recordFile, std::ios::out | std::ios::trunc);
        if (!*out) {
            err << "kingsroll: " << options.recordFile << ": cannot be written\n";
            return false;
        }
        recorder_ = engine::InputRecorder::Start(rt, std::move(out));
    }
    return true;
}

void Game::RunHeadless(double seconds) {
    runtime_->RunFor(seconds);
}

bool Game::Stop(std::ostream& err) {
    DetachAutomation();
    bool whole = true;
    if (recorder_ && !recorder_->Good()) {
        err << "kingsroll: " << recordName_ << ": the recording could not be written whole ("
            << recorder_->Lines() << " lines written)\n";
        whole = false;
    }
    recorder_.reset();
    // The runtime may still trace while it ends; its sink has failed when the stream has (a
    // failed stream stays failed).
    runtime_.reset();
    if (traceName_ == "-") {
        std::cout.flush();
        if (!std::cout) {
            err << "kingsroll: the trace (standard output) could not be written whole\n";
            whole = false;
        }
    } else if (traceFile_.is_open()) {
        traceFile_.close();
        if (!traceFile_) {
            err << "kingsroll: " << traceName_ << ": the trace could not be written whole\n";
            whole = false;
        }
    }
    return whole;
}

}  // namespace app
