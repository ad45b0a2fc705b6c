// LineIndex: which command drew the line seen at a pixel of the picture, for the tooltips over
// lines. Each line is drawn once more, with the same pen, into a picture of its own whose pixels
// hold the number of the line's record, so that where lines overlap the one drawn last owns the
// pixel, as in the picture. Memory is bounded by the picture, not by the script: from time to
// time the records of lines that no pixel shows any more are dropped (and the others drawn
// again, in their order), so at most one record per pixel is kept, plus those added since.
// Needs no application object; one thread at a time.
#pragma once

#include <cstddef>
#include <vector>

#include <QPoint>
#include <QSize>

#include "canvas/raster_canvas.h"
#include "runner/explainer.h"

namespace zelva {

class LineIndex {
public:
    explicit LineIndex(QSize size = kClientSize);

    // Takes the line `command` drew, if any.
    void add(const ExplainedCommand& command);
    // The command whose line shows at `pixel`, or null.
    const ExplainedCommand* at(QPoint pixel) const;

    std::size_t recordCount() const { return records_.size(); }

private:
    void draw(const ExplainedCommand& command, std::size_t record);
    void dropHiddenRecords();

    QSize size_;
    mutable RasterCanvas owners_;  // image() finishes its painting first
    std::vector<ExplainedCommand> records_;
    std::size_t sweepAt_;
};

}  // namespace zelva
