#pragma once

#include <QIcon>

#include <functional>

// An icon that 'make' gives when it is first drawn or measured, not before:
// the first picture looked up in the desktop's icon theme reads the theme's
// index, which costs a starting clock more than its windows do. Until it is
// made, the icon counts as not null.
QIcon LazyIcon(std::function<QIcon()> make);
