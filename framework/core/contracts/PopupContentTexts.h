/*
 * Holds popup wording as four independent strings, which can be set at construction, singly, in a
 * chain or all together. The writers take their strings by value and move them in, so a caller's
 * own string is kept unless it is moved. The readers hand out references into the object.
 */
#pragma once

#include <string>
#include <utility>

namespace Modules::General::Abstraction::Privacy {

// The four texts of a system popup. An unset text is empty.
class PopupContentTexts {
public:
    PopupContentTexts() = default;
    PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                      std::string secondButtonText)
        : header_(std::move(header)),
          message_(std::move(message)),
          firstButtonText_(std::move(firstButtonText)),
          secondButtonText_(std::move(secondButtonText)) {}

    // The reference follows the object: after Header("B"), one taken earlier reads "B" too. Copy
    // the text to keep the old wording.
    const std::string& Header() const { return header_; }
    void Header(std::string value) { header_ = std::move(value); }
    const std::string& Message() const { return message_; }
    void Message(std::string value) { message_ = std::move(value); }
    const std::string& FirstButtonText() const { return firstButtonText_; }
    void FirstButtonText(std::string value) { firstButtonText_ = std::move(value); }
    const std::string& SecondButtonText() const { return secondButtonText_; }
    void SecondButtonText(std::string value) { secondButtonText_ = std::move(value); }

    // Each sets one text and answers this same object, so that calls chain.
    PopupContentTexts& WithHeader(std::string value) { header_ = std::move(value); return *this; }
    // The result refers to the object itself, so a chain begun on a temporary must be copied
    // within the same statement, as "auto texts = ..." does; a reference would dangle.
    PopupContentTexts& WithMessage(std::string value) { message_ = std::move(value); return *this; }
    PopupContentTexts& WithFirstButtonText(std::string value) { firstButtonText_ = std::move(value); return *this; }
    PopupContentTexts& WithSecondButtonText(std::string value) { secondButtonText_ = std::move(value); return *this; }

    // Overwrites all four texts, so an empty argument clears its text and does not keep the former
    // one.
    void UpdateAll(std::string header, std::string message, std::string firstButtonText, std::string secondButtonText) {
        header_ = std::move(header);
        message_ = std::move(message);
        firstButtonText_ = std::move(firstButtonText);
        secondButtonText_ = std::move(secondButtonText);
    }

private:
    std::string header_;
    std::string message_;
    std::string firstButtonText_;
    std::string secondButtonText_;
};

}  // namespace Modules::General::Abstraction::Privacy
