#pragma once

namespace Morvane::Interface::NewsFeed {

// Builds the block view templates of the four screen folders in code, so each
// screen's look (margins, type sizes) sits beside the views it dresses.
class BlockTemplates {
public:
    // Registers every block template path of every folder; safe to call again.
    static void Register();
};

} // namespace Morvane::Interface::NewsFeed
