#pragma once

#include "ListingPane.h"
#include "PictureWorker.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class TArrayPictureView;

// Keeps the picture following the pane, off the path of each keystroke:
// once the pane's text has stayed as it is for a moment after a change, it
// is read out a short step at a time between the window's events and
// handed to the worker, which reads and draws it on a thread of its own;
// the picture made is shown if nothing has changed since. A change of the
// numbering is followed the same way. The worker leaves each picture in a
// slot guarded by a lock, which this thread looks into every few
// milliseconds while a picture is under way.
class TPaneFollower : public QObject {
public:
    TPaneFollower(TListingPane* Pane, TArrayPictureView* View, std::function<TFootprintOptions()> Numbering);
    ~TPaneFollower() override;

    // The picture is to be made again, once the pane is still.
    void Follow();
    // The picture is to be made again at once: after Create and Clear,
    // which change the pane in one go.
    void FollowNow();

    // Whether the picture shown is of the pane's text and the numbering as
    // they are now.
    bool Following() const { return Shown_ == Generation_; }

    // How long the pane stays still before its text is read.
    static constexpr int StillMilliseconds = 25;
    // How often the slot of the picture made is looked into.
    static constexpr int CollectMilliseconds = 5;

private:
    void Changed(int Delay);
    void ReadStep();
    void Collect();

    TListingPane* Pane_;
    TArrayPictureView* View_;
    std::function<TFootprintOptions()> Numbering_;
    QTimer Still_;
    QTimer NextStep_;
    QTimer Collect_;
    std::mutex Mutex_;
    std::shared_ptr<const TPictureMade> Made_;
    std::optional<TListingPane::TSteppedRead> Reading_;
    std::string Text_;
    // Counts the changes; the picture shown is of the change Shown_.
    std::uint64_t Generation_ = 1;
    std::uint64_t Shown_ = 0;
    std::unique_ptr<TPictureWorker> Worker_;
};
