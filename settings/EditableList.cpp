#include "settings/EditableList.h"

#include "settings/ValueText.h"

#include <QAbstractItemView>

void EditableList::showPopup()
{
    // The list opens on the entry last chosen, which typing or loading a text
    // into the box does not change.
    QComboBox::showPopup();
    QStringList entries;
    for (int i = 0; i < count(); ++i)
        entries << itemText(i);
    const QModelIndex entry = model()->index(EntryOfValue(entries, currentText()), modelColumn(), rootModelIndex());
    view()->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    if (entry.isValid())
        view()->scrollTo(entry);
}
