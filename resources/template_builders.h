// Builders that keep the program's dialog template tables short.
#pragma once

#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"

#include <string>
#include <utility>
#include <vector>

namespace template_builders {

constexpr DWORD kModalStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

inline DialogItemTemplate Item(int id, const char* className, const char* text, DWORD style, int x, int y, int cx,
                               int cy, std::vector<std::string> items = {})
{
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.text = text;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.items = std::move(items);
    return item;
}

inline DialogTemplate Dialog(int id, const char* caption, DWORD style, int cx, int cy)
{
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.style = style;
    dialog.cx = cx;
    dialog.cy = cy;
    return dialog;
}

} // namespace template_builders
