#pragma once

#include "ArrayParameters.h"
#include "PadListing.h"
#include "PadNumbering.h"
#include "TextLines.h"

// An SVG picture of a listing that GeneratePadListing made from Parameters,
// complete or cut short by an error, as lines of text. It shows:
// - every pad of the listing, in its order, as a circle of the pad size with
//   its hole, centred exactly where the listing puts it (the listing's own
//   number texts, save any beyond the range of a double, which become the
//   nearest double), in board coordinates with Y up;
// - the first pad marked and labelled;
// - arrows from the first pad along the first row and along the first
//   column, where they have more than one pad, the first row's label saying
//   which way it runs from +X (RowAngleFromX);
// - the bounding box of the pads with its size in thousandths and in
//   millimetres, and two scale bars, one in each unit;
// - a caption with the counts and sizes, saying when the listing was cut
//   short;
// - with the numbering of the array's footprint, its pin 1 marked and
//   labelled by its number instead of the first pad, and each pad's number
//   written on it.
// Distances are thousandths of an inch; the picture's width and height are
// its true size in millimetres, so it prints at 1:1. Labels are at least
// 2.54 mm high and grow with the array.
TTextLines DrawArrayPicture(const TArrayParameters& Parameters, const TPadListing& Listing,
                            const TPadNumbering* Numbering = nullptr);
