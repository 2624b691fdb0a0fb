/*
 * Runs a player under the headless host for a few frames and judges the outcome: the screenshot
 * written, the failure when it cannot be written, and how long the run lasts while background work
 * is reported busy. The tests end by quitting their player and resetting the screen, which is
 * process-wide state the next test would inherit.
 */
#include "platform/Host/HeadlessHost.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"

#include "../../TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessHost, WritesTheScreenAsAPng) {
    TempFolder folder;
    Screen::ResetForTests();
    HeadlessPlayer player;
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(1, 0, 0, 1));
    // The camera covers the left half; the rest of the screen stays black.
    cam->SetRect(Rect(0, 0, 0.5f, 1));
    HeadlessHost::Options o;
    o.frames = 2;
    o.width = 40;
    o.height = 30;
    o.screenshot = folder.path() + "/shot.png";
    ASSERT_TRUE(HeadlessHost::Run(player, o));
    // The 2 by 2 size is a placeholder; LoadImage takes on the size of the file, as the checks
    // below expect.
    Texture2D image(2, 2);
    ASSERT_TRUE(image.LoadImage(ReadFile(o.screenshot)));
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 30);
    // The split falls at column 20 of 40, so columns 5 and 35 lie well inside their halves.
    EXPECT_EQ(Color32(image.GetPixel(5, 15)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(image.GetPixel(35, 15)), Color32(0, 0, 0, 255));
    player.Quit();
    Screen::ResetForTests();
}

TEST(HeadlessHost, UnwritablePathFailsAndLeavesNothing) {
    TempFolder folder;
    HeadlessPlayer player;
    HeadlessHost::Options o;
    o.frames = 1;
    o.width = 8;
    o.height = 8;
    // The folder "missing" is never created, so there is nowhere to put the file.
    o.screenshot = folder.path() + "/missing/shot.png";
    EXPECT_FALSE(HeadlessHost::Run(player, o));
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
    player.Quit();
    Screen::ResetForTests();
}

// A settling run goes on until the background has been quiet for the settle
// frames, or gives up after its time limit.
TEST(HeadlessHost, SettlingRunsUntilTheBackgroundHasBeenQuietLongEnough) {
    struct Case {
        int frames, busyFrames;
        double settleSeconds;
        int expected; // frames run; -1: ended by the time limit
    };
    // Busy for 20 asks plus 10 quiet frames gives 30, past the 5 requested. With no work the quiet
    // spell is over after 10, yet the requested 40 still run. The last case stays busy and stops
    // after 0.2 seconds.
    for (const Case c : {Case{5, 20, 30.0, 30}, Case{40, 0, 30.0, 40}, Case{5, 1 << 30, 0.2, -1}}) {
        HeadlessPlayer player;
        HeadlessHost::Options o;
        o.frames = c.frames;
        o.width = 8;
        o.height = 8;
        o.settleFrames = 10;
        o.settleSeconds = c.settleSeconds;
        int asked = 0;
        // Asked once a frame, so the counter doubles as the number of frames run.
        o.busy = [&] { return ++asked <= c.busyFrames; };
        ASSERT_TRUE(HeadlessHost::Run(player, o));
        if (c.expected >= 0) {
            EXPECT_EQ(asked, c.expected) << c.frames << " frames, busy for " << c.busyFrames;
        } else {
            EXPECT_GT(asked, c.frames);
        }
        player.Quit();
        Screen::ResetForTests();
    }
}

} // namespace
