#pragma once

#include "settings/Colors.h"

#include <QComboBox>

// A drop-down list of the named colours, each entry drawn as a swatch and its
// name. Only colours of the list can be chosen; any other leaves no entry
// chosen, and the value is then NoColor.
class ColorBox : public QComboBox
{
    Q_OBJECT

public:
    // The value with no entry chosen: a colour that no entry of ColorNames has.
    static constexpr TColor NoColor = TColor(0xFF000000);

    explicit ColorBox(QWidget *parent = nullptr);

    TColor Value() const;
    // Chooses the entry with that colour, or no entry when none has it.
    void SetValue(TColor color);

protected:
    // System colours are drawn in the desktop palette's colour of the moment.
    void changeEvent(QEvent *event) override;

private:
    void drawSwatches();
};
