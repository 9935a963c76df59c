#pragma once

#include "PictureWorker.h"

#include <QFrame>
#include <QString>

#include <memory>

// The picture of the pane's array, as the worker made it: the pads drawn to
// scale with the marks over them, or, where there are none to draw, "No
// pads" or why the listing does not read; framed as the pane is. Screen
// readers get its name and the array in words as its description.
class TArrayPictureView : public QFrame {
public:
    explicit TArrayPictureView(QWidget* Parent = nullptr);

    // Shows Picture from now on.
    void Show(std::shared_ptr<const TPictureMade> Picture);
    const std::shared_ptr<const TPictureMade>& Shown() const { return Picture_; }

    // What the picture shows where it draws no pads: "No pads" or the
    // reader's message, else empty.
    QString Notice() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    std::shared_ptr<const TPictureMade> Picture_;
};
