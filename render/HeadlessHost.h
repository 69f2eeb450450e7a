#pragma once

#include "render/SurfaceHost.h"
#include "render/Trace.h"

// The main window's image at its initial size, without a window: the scroll
// box's client area is 364 x 424 and its scroll bars (the Fusion style's) are
// 14 px wide.
class HeadlessHostT : public SurfaceHostT {
public:
    static constexpr int VisibleWidth = 364;
    static constexpr int VisibleHeight = 424;
    static constexpr int ScrollBarExtent = 14;

    // Repaints are recorded in `trace` when one is given.
    explicit HeadlessHostT(TraceT *trace = nullptr) : trace(trace) {}

    void ClearPicture() override;
    void EnableWrite() override { writeEnabled = true; }
    void SetScrollRange(int range) override { scrollRange = range; }
    void SetScrollWidth(int width) override { scrollWidth = width; }
    int ScrollWidth() const override { return scrollWidth; }
    void SetScrollPosition(int pos) override { scrollPosition = pos; }
    QSize ImageSize() const override;
    void SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted) override;
    void PictureChanged() override {}
    void Repaint() override;
    void ShowNonCovered() override { ++nonCoveredCount; }

    // The surface's pixels: as painted, or drawn now from the drawing (and
    // kept). Null without a surface.
    const QImage &Picture() const;
    // The surface as it was drawn; null without one.
    const std::shared_ptr<const DisplayListT> &Drawing() const { return drawing; }
    // The pixels the canvas painted as it drew; null when it did not.
    const QImage &Painted() const { return painted; }
    bool WriteEnabled() const { return writeEnabled; }
    int ScrollRange() const override { return scrollRange; }
    int ScrollPosition() const { return scrollPosition; }
    int RepaintCount() const { return repaintCount; }
    int NonCoveredCount() const { return nonCoveredCount; }

private:
    TraceT *trace;
    std::shared_ptr<const DisplayListT> drawing;
    QImage painted;
    mutable QImage drawn;
    bool writeEnabled = false;
    int scrollRange = 0;
    int scrollWidth = 0;
    int scrollPosition = 0;
    int repaintCount = 0;
    int nonCoveredCount = 0;
};
