/*
 * Gives the quadtree tests a headless engine, a data folder of their own, a one-layer globe, and a
 * camera and image reader they control. The constructor resets the shared Dispatcher and points
 * the data path at the folder; a test then builds a globe and moves it on by whole frames or by
 * the Dispatcher alone. Teardown removes the globe and waits for running reads before it resets
 * what they post into.
 */
#pragma once
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoaderImpl.h"
#include "sky/Objects/Solar/Surface/ObjHD/IImageLoaderImpl.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"
#include "sky/Scene/IViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

namespace ObjHDFixture {

using namespace Morvane::Sky;
namespace MathLib = Morvane::MathLib;

// A camera the test places: at `position`, looking along its rotation's +z.
class PlacedViewer : public IViewer {
public:
    MathLib::Vector3D position;
    MathLib::QuaternionD rotation = MathLib::QuaternionD::identity();
    double tan = 1.0, width = 640, height = 360;
    MathLib::Vector3D Position() const override { return position; }
    MathLib::QuaternionD Rotation() const override { return rotation; }
    double Tan() const override { return tan; }
    double Near() const override { return 0.01; }
    double FarMNear() const override { return 1000; }
    double Width() const override { return width; }
    double Height() const override { return height; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
};

// A reader the test answers by hand: it remembers what it was asked to read
// and which textures it was told to free.
class ScriptedReader : public IImageLoaderImpl {
public:
    std::vector<std::string> reads;
    int freed = 0;
    // Only notes the request: nothing is answered until Finish, so a loader stays busy as long as
    // the test likes. One index is kept, which suits one read at a time.
    void LoadImageData(int index, const std::string& name) override {
        reads.push_back(name);
        index_ = index;
    }
    bool LoadTexture(int index, Engine::Texture2D&) override {
        if (onTexture_) onTexture_(index);
        return true;
    }
    void FreeTexture(const std::shared_ptr<Engine::Texture2D>&) override { ++freed; }
    // The index is ignored and a new callback replaces the last.
    void RegisterOnDataLoadedCallback(int, OnImageDataLoadedCallback c) override { onData_ = std::move(c); }
    void RegisterOnTextureLoadedCallback(int, OnImageTextureLoadedCallback c) override { onTexture_ = std::move(c); }
    // The callbacks stay registered, so Finish can still deliver a result after a loader was
    // destroyed.
    void Destroy(int) override {}
    // The read in flight ends, with an image or without.
    void Finish(bool withImage) {
        // A size of 0 by 0 reports a read without an image.
        if (onData_) onData_(index_, withImage ? 8 : 0, withImage ? 8 : 0, 3);
    }

private:
    int index_ = -1;
    OnImageDataLoadedCallback onData_;
    OnImageTextureLoadedCallback onTexture_;
};

class ObjHDTest : public ::testing::Test {
protected:
    ObjHDTest() {
        Engine::RegisterRenderingComponents();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        Morvane::Paths::PersistentDataPath(home.string());
    }
    ~ObjHDTest() override {
        // A test that destroys rootNode itself must build another globe, or this would destroy the
        // node twice.
        if (rootNode) Engine::Object::DestroyImmediate(rootNode);
        // A read still on a worker would post into the next test's Dispatcher.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The wait is bounded, so a stuck read holds teardown up for about two seconds and no
        // longer.
        while (HDImageLoaderImpl::ReadsInFlight() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player.Quit();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
        std::filesystem::remove_all(home);
    }

    // A globe of one layer for `body`; with a reader, the layer's queue reads through it.
    Obj6* MakeGlobe(const std::string& body, int maxTexLevel, std::vector<std::string> types = {"_MainTex"},
                    std::shared_ptr<IImageLoaderImpl> reader = nullptr) {
        rootNode = Engine::SceneObject::Create("Globe");
        Obj6* root = rootNode->AddComponent<Obj6>();
        root->Init(body, maxTexLevel, 5, &viewer);
        root->AddLayer(types, "Surface/PlanetBump", "Main");
        // Swap the queue before the first tile is made: requests already waiting in the old one
        // would be lost with it.
        if (reader) root->layers[0]->textureManager = std::make_unique<ObjTextureManager>(reader);
        return root;
    }
    static Obj* Face(Obj6* root, int k, int layer = 0) {
        // Face 0 is "zm" and face 2 is "zp"; the indices are not checked.
        return root->layers[size_t(layer)]->objArray[size_t(k)].get();
    }

    // Frames until `done` holds or two seconds pass (reads run on pool threads).
    bool StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is tested before the clock and before a step, so one that already holds
        // costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            player.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    void RunDispatcher(int frames = 1) {
        // Runs the Dispatcher without stepping the player, so posted results arrive with no frame
        // in between.
        for (int i = 0; i < frames; ++i) Morvane::Dispatcher::Instance()->Update();
    }

    Engine::HeadlessPlayer player;
    PlacedViewer viewer;
    Engine::SceneObject* rootNode = nullptr;
    // The process id and the test name keep runs side by side out of each other's folders.
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("noctilo-objhd-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace ObjHDFixture
