#pragma once

#include <QComboBox>

// A list whose text the user may type freely or choose from its entries; typed
// texts are not added to the entries. Opened, it highlights the entry of the
// box's value, and none when no entry has it.
class EditableList : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;
};
