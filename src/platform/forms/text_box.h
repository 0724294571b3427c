#pragma once
// A text box. Setting Text (or SelText) raises Change when the text changes.
#include "platform/forms/control.h"

namespace siq::forms {

class TextBox : public Control {
  public:
    TextBox(Form& form, std::string name);

    const std::string& Text() const { return text_; }
    void setText(std::string text);  // Change when different; caret goes to the start
    // Selection, in characters (bytes) of Text; clamped to the text.
    int SelStart() const { return selStart_; }
    void setSelStart(int start);  // also clears SelLength
    int SelLength() const { return selLength_; }
    void setSelLength(int length);
    std::string SelText() const;
    void setSelText(std::string text);  // replaces the selection, caret after it
    // Locked: the person cannot edit it (typing still raises the key events); code can.
    bool Locked() const { return locked_; }
    void setLocked(bool b);
    int MaxLength() const { return maxLength_; }  // 0: no limit; limits typing only
    void setMaxLength(int n);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool b);
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    const std::string& PasswordChar() const { return passwordChar_; }
    void setPasswordChar(std::string c);

    // What a key does to the text as a person types (used by the input simulation):
    // a character replaces the selection (unless Locked or MaxLength is reached), Backspace
    // removes the selection or the character before the caret, Delete the one after it.
    // Returns true when the text changed (Change has then been raised).
    bool typeCharacter(int keyAscii);
    bool deleteForward();

  protected:
    void addMembers() override;

  private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool locked_ = false;
    int maxLength_ = 0;
    bool multiLine_ = false;
    int alignment_ = 0;
    std::string passwordChar_;
};

}  // namespace siq::forms
