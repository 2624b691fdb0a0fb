/*
 * Stands in for a graphics back end by logging calls as text and drawing nothing. Tests run a
 * frame and then compare the lines, whose spelling is therefore part of the contract: changing a
 * format here breaks the expectations. Draws also record their view matrix and raise a counter,
 * and reads return one fixed colour.
 */
#pragma once
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"

#include <cmath>
#include <string>
#include <vector>

// A back end without a GPU: it writes every call as one line and answers reads
// with one colour, so the scene code can be checked call by call.
class CountingRenderDevice final : public Engine::RenderDevice {
public:
    // Nothing here empties this, so it covers the device's whole life.
    std::vector<std::string> calls;
    // Grows together with the Draw lines, so entry i belongs to the i-th of them.
    std::vector<Engine::Matrix4x4> views; // the view matrix of each draw
    Engine::Color32 readColor{10, 20, 30, 255};
    int draws = 0;

    void SetRenderTarget(const std::shared_ptr<Engine::RenderTexture>& target) override {
        calls.push_back("Target(" + Name(target) + ")");
        bound_ = target;
    }
    void BindForImmediate(const std::shared_ptr<Engine::RenderTexture>& target) override {
        calls.push_back("Bind(" + Name(target) + ")");
    }
    void SetViewport(const Engine::Rect& r) override { calls.push_back("Viewport(" + Text(r) + ")"); }
    void SetClipRect(const std::optional<Engine::Rect>& r) override {
        calls.push_back("Clip(" + (r ? Text(*r) : std::string("none")) + ")");
    }
    void Clear(bool depth, bool color, Engine::Color) override {
        // Clearing both gives "Clear(depth color)"; colour alone keeps its leading space, as in
        // "Clear( color)".
        calls.push_back(std::string("Clear(") + (depth ? "depth" : "") + (color ? " color" : "") + ")");
    }
    void DrawMesh(const std::shared_ptr<Engine::Mesh>& mesh, int subMesh, const Engine::Material&, int pass,
                  const Engine::Matrix4x4&, const Engine::Matrix4x4& view, const Engine::Matrix4x4&,
                  const Engine::MaterialPropertyBlock*) override {
        // The line holds the mesh name, the submesh and the pass.
        calls.push_back("Draw(" + mesh->name() + " " + std::to_string(subMesh) + " " + std::to_string(pass) + ")");
        views.push_back(view);
        ++draws;
    }
    void Blit(const std::shared_ptr<Engine::Texture>& src, const std::shared_ptr<Engine::RenderTexture>& dst,
              const Engine::Material*, int) override {
        calls.push_back("Blit(" + (src ? src->name : std::string("none")) + " " + Name(dst) + ")");
    }
    std::vector<Engine::Color32> ReadPixels(const std::shared_ptr<Engine::RenderTexture>& target, int, int, int w,
                                            int h) override {
        calls.push_back("Read(" + Name(target) + ")");
        // The cast comes first so that the product is computed as size_t, not int.
        return std::vector<Engine::Color32>(static_cast<size_t>(w) * h, readColor);
    }
    void BeginCamera() override { calls.push_back("BeginCamera"); }
    void EndCamera() override { calls.push_back("EndCamera"); }
    // Reading the count also resets it, so each call reports the draws since the last one.
    int TakeDrawCount() override {
        int n = draws;
        draws = 0;
        return n;
    }
    void Sweep() override { calls.push_back("Sweep"); }

private:
    static std::string Name(const std::shared_ptr<Engine::RenderTexture>& t) { return t ? t->name : "screen"; }
    static std::string Text(const Engine::Rect& r) {
        // Rounds to whole numbers, so 63.9999 is written as 64 and small float errors don't change
        // a line.
        auto n = [](float v) { return std::to_string(std::lround(v)); };
        return n(r.x) + "," + n(r.y) + "," + n(r.width) + "," + n(r.height);
    }
    std::shared_ptr<Engine::RenderTexture> bound_;
};
