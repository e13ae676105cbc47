/*
 * Exercises popup texts at two levels: the record that holds one popup's four strings, and the
 * abstract provider that picks a record by popup type. A small concrete provider supplies the
 * getters that the base class's OfType relies on, so the tests can tell which getter answered by
 * comparing pointers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/contracts/PopupContentTexts.h"
#include "framework/core/contracts/PrivacyPopupContentTexts.h"
#include "runtime/Exceptions.h"

using namespace Modules::General::Abstraction;
using Privacy::PopupContentTexts;

namespace {

// The fields are public so that a test can swap a record and see whether OfType follows.
class TestTexts : public PrivacyPopupContentTexts {
public:
    System::Event<>& OnSystemPopupsContentTextsChanged() override { return changed; }
    std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() const override { return first; }
    std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() const override { return second; }

    System::Event<> changed;
    std::shared_ptr<PopupContentTexts> first = std::make_shared<PopupContentTexts>("h1", "m1", "a1", "b1");
    std::shared_ptr<PopupContentTexts> second = std::make_shared<PopupContentTexts>("h2", "m2", "a2", "b2");
};

}  // namespace

TEST(PopupContentTextsTest, ChainingSetsOnlyTheNamedTextsOnTheSameObject) {
    PopupContentTexts texts;
    PopupContentTexts& afterHeader = texts.WithHeader("Header");
    PopupContentTexts& afterMessage = afterHeader.WithMessage("Message");
    // Addresses are compared, not texts, so a chain that went on with an equal copy would fail.
    EXPECT_EQ(&afterHeader, &texts);
    EXPECT_EQ(&afterMessage, &texts);
    EXPECT_EQ(texts.Header(), "Header");
    EXPECT_EQ(texts.Message(), "Message");
    EXPECT_TRUE(texts.FirstButtonText().empty());
    EXPECT_TRUE(texts.SecondButtonText().empty());

    // Four different letters make swapped arguments visible, and the first two must replace the
    // texts set by the chain.
    texts.UpdateAll("a", "b", "c", "d");
    EXPECT_EQ(texts.Header(), "a");
    EXPECT_EQ(texts.Message(), "b");
    EXPECT_EQ(texts.FirstButtonText(), "c");
    EXPECT_EQ(texts.SecondButtonText(), "d");
}

TEST(PrivacyPopupContentTextsTest, OfTypeChoosesByPopupType) {
    TestTexts texts;
    // None yields a null pointer rather than empty texts, so callers must test the result.
    EXPECT_EQ(texts.OfType(SystemPopupType::None), nullptr);
    EXPECT_EQ(texts.OfType(SystemPopupType::First), texts.first);
    EXPECT_EQ(texts.OfType(SystemPopupType::Second), texts.second);
    // The overridable getters are read on each call.
    texts.first = std::make_shared<PopupContentTexts>();
    EXPECT_EQ(texts.OfType(SystemPopupType::First), texts.first);
}

TEST(PrivacyPopupContentTextsTest, OfTypeRejectsValuesOutsideTheEnumeration) {
    TestTexts texts;
    try {
        texts.OfType(static_cast<SystemPopupType>(5));
        // Reaching this line means nothing was thrown. The explicit try block is used because the
        // exception's contents are checked too.
        FAIL() << "expected an out-of-range error";
    } catch (const System::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "systemPopupType");
        EXPECT_NE(e.Message().find("5"), std::string::npos) << e.Message();
    }
}
