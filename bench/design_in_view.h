// A design of side x side cells in a view of cell-pixel cells inside an MDI
// frame, for the life of the object: the tool benchmarks' stage.
#pragma once

#include "document/tavel_doc.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "view/tavel_view.h"

class BenchDesignInView {
public:
    BenchDesignInView(int side, int cell, bool autoRepeat);
    ~BenchDesignInView();
    BenchDesignInView(const BenchDesignInView&) = delete;
    BenchDesignInView& operator=(const BenchDesignInView&) = delete;
    // One tool event and the repaint it asked for.
    void Event(int x, int y, int phase);

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;

private:
    CWinApp m_app{"ToolBench"};
    CMDIFrameWnd* m_frame = nullptr;
};
