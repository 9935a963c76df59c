#pragma once

#include "FootprintOptions.h"
#include "LatestWork.h"
#include "ListingPicture.h"
#include "PictureLayout.h"

#include <QImage>
#include <QSizeF>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// What the picture is to be made of: the pane's text (lines ending in '\n')
// at one moment, the numbering chosen then, and the area it is shown in.
struct TPictureJob {
    std::uint64_t Generation = 0;
    std::string Text;
    // The numbering chosen (its order and first number).
    TFootprintOptions Numbering;
    QSizeF Size;
    double Ratio = 1;      // device pixels to a logical one
    double FontHeight = 0; // the labels' text, in logical pixels
};

// The picture made: the text read, laid out to fit the area, and its pads
// drawn. Made whole before it is handed over, and not changed after.
struct TPictureMade {
    std::uint64_t Generation = 0;
    TListingPicture Picture;
    TPictureSubject Subject;
    TPictureLayout Layout;
    // The part of the area that the picture takes, from its top; below it,
    // NotNumbered.
    QSizeF Size;
    QImage Pads;
};

// Why the picture's pads carry no numbers, as the window says it:
// "Not numbered: " and the numbering's message.
std::string NotNumbered(const TListingPicture& Picture);

// Makes pictures on a thread of its own (TLatestWork), so that reading and
// drawing a large listing never holds up the user interface: only the
// latest job's picture is made whole and handed over.
class TPictureWorker {
public:
    // Called on the worker's thread with each picture made.
    using TMade = std::function<void(std::shared_ptr<const TPictureMade>)>;

    explicit TPictureWorker(TMade Made) : Made_(std::move(Made)) {}

    void Ask(TPictureJob Job);

    // Makes the picture of Job where the caller is; none once Cancelled is
    // set.
    static std::shared_ptr<const TPictureMade> Make(TPictureJob Job, const std::atomic<bool>& Cancelled);

private:
    TMade Made_;
    // Last, so that the work stops before what it hands pictures to goes.
    TLatestWork Work_;
};
