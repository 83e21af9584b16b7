// Dialog templates as tables: a dialog's caption, style, font and size,
// and its controls with their ids, classes, styles, texts and rectangles.
// Sizes and positions are in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
#pragma once

#include "platform/base/windows_types.h"

#include <string>
#include <vector>

struct DialogItemTemplate {
    int id = 0;
    std::string className;
    std::string text;
    // Styles besides WS_CHILD, which every control has. Controls are
    // visible unless hidden is set.
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD exStyle = 0;
    // Items a combo or list box starts with.
    std::vector<std::string> items;
    bool hidden = false;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    DWORD style = 0;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::vector<DialogItemTemplate> controls;
    DWORD exStyle = 0;
    // A menu resource shown in the dialog; 0 for none.
    int menuId = 0;
};

// Registers a template by its id, replacing one of the same id.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
void UnregisterDialogTemplate(int id);
// The template of the id; null when none is registered.
const DialogTemplate* FindDialogTemplate(int id);
// The ids of every registered template, in ascending order.
std::vector<int> RegisteredDialogTemplateIds();

// The average character width and the height, in pixels, of a dialog
// font: the width of the 52 letters A-Z and a-z divided by 52, as Windows
// measures it, but rounded up; the height of the font. The outline faces
// that stand in for the templates' bitmap face set ordinary text wider
// against their letters' average, and rounding up keeps the labels the
// templates were laid out for inside their controls.
SIZE DialogFontBaseUnits(const std::string& fontName, int pointSize);

// Dialog units to pixels for the base units: x times the width over 4,
// y times the height over 8, rounded.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);
