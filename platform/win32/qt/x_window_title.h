#pragma once
// Qt never leaves an X window's title empty: it shows the program's name
// instead. An empty caption must stay empty, so the title is emptied on X.

class QWidget;

/// Empties the X title of a shown window whose title is empty; elsewhere
/// (offscreen) the title is already empty.
void keepEmptyTitleEmpty(QWidget* window);
