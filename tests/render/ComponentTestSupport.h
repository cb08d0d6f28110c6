/*
 * Gives each test a newly built engine that reads from a scratch data folder. SetUp points the
 * shared data root at that folder and empties the resource cache before the engine is built, and
 * TearDown undoes this, engine first. A test writes its files, loads a scene from text and runs a
 * frame before it inspects the render world.
 */
#pragma once
// A fresh engine with a scratch data folder, and scene files loaded from text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace platform::test {

class EngineWithData : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = dataRoot();
        dir_ = std::filesystem::temp_directory_path() /
               ("render_components_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "materials");
        setDataRoot(dir_.string());
        Resources::clear();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes while its resources and files still exist; the cache is then emptied so
        // that the next test cannot pick up this one's assets.
        engine.reset();
        Resources::clear();
        setDataRoot(savedRoot_);
        std::filesystem::remove_all(dir_);
    }
    void writeFile(const std::string& relative, const std::string& text) {
        // An ofstream does not create folders, so the parent is made first.
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    // Loads scene text as the current scene; false when the loader refused it.
    bool loadScene(const std::string& text, const std::string& name = "Test") {
        writeFile("scenes/" + name + ".json", text);
        return engine->system<SceneSystem>().loadFileAsScene((dir_ / ("scenes/" + name + ".json")).string(), name);
    }
    RenderSystem& render() { return engine->system<RenderSystem>(); }
    void frame() { engine->frame(1.0f / 60.0f); }

    std::unique_ptr<Engine> engine;
    std::filesystem::path dir_;
    std::string savedRoot_;
};

}  // namespace platform::test
