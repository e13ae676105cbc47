#pragma once

namespace Code {

// Registers the shop's templates, built from the settings asset "UI/Boxes/ShopBox" (ShopLook.h;
// a missing asset is logged and the defaults hold):
//   "UI/Boxes/ShopBox"   the box: close button, tab buttons and title, the pages' scroll view
//                        with its dots, touch blocker and burst, the next-shape bar shown on the
//                        Shape tab, the open-now button with its price and sprites, the video
//                        button with its prize;
//   "UI/Shop/ShopPage"   a page of columns × rows cells;
//   "UI/Shop/PageDot"    a page dot.
// Called with the shell's other templates, after each engine reset. Main thread only.
class ShopTemplates {
public:
    static constexpr const char* kShopBox = "UI/Boxes/ShopBox";
    static constexpr const char* kShopPage = "UI/Shop/ShopPage";
    static constexpr const char* kPageDot = "UI/Shop/PageDot";

    static void Register();
};

}  // namespace Code
