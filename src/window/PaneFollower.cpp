#include "PaneFollower.h"

#include "ArrayPictureView.h"

#include <QFontInfo>
#include <QTextDocument>

#include <chrono>
#include <utility>

namespace {

// A step of reading the pane holds the window's events up no longer than this.
constexpr std::chrono::milliseconds StepTime{4};

} // namespace

TPaneFollower::TPaneFollower(TListingPane* Pane, TArrayPictureView* View,
                             std::function<TFootprintOptions()> Numbering)
    : QObject(View), Pane_(Pane), View_(View), Numbering_(std::move(Numbering))
{
    Still_.setSingleShot(true);
    connect(&Still_, &QTimer::timeout, this, [this] {
        // A byte a character, as a listing has them.
        Text_.clear();
        Text_.reserve(static_cast<std::size_t>(Pane_->document()->characterCount()) + 1);
        Reading_.emplace(*Pane_, [this](std::string_view Piece) { Text_.append(Piece); });
        ReadStep();
    });
    NextStep_.setSingleShot(true);
    NextStep_.setInterval(0);
    connect(&NextStep_, &QTimer::timeout, this, [this] { ReadStep(); });
    connect(Pane->document(), &QTextDocument::contentsChange, this, [this] { Follow(); });

    // The pictures come back from the worker's thread through the slot.
    Collect_.setInterval(CollectMilliseconds);
    connect(&Collect_, &QTimer::timeout, this, [this] { Collect(); });
    Worker_ = std::make_unique<TPictureWorker>([this](std::shared_ptr<const TPictureMade> Picture) {
        const std::lock_guard Lock(Mutex_);
        Made_ = std::move(Picture);
    });
    FollowNow();
}

TPaneFollower::~TPaneFollower()
{
    // The worker stops before what it hands pictures to goes.
    Worker_.reset();
}

void TPaneFollower::Follow()
{
    Changed(StillMilliseconds);
}

void TPaneFollower::FollowNow()
{
    Changed(0);
}

void TPaneFollower::Changed(int Delay)
{
    ++Generation_;
    // A reading begun is of a text that is no more.
    Reading_.reset();
    NextStep_.stop();
    Still_.start(Delay);
}

void TPaneFollower::ReadStep()
{
    if (!Reading_->Step(StepTime)) {
        NextStep_.start();
        return;
    }
    Reading_.reset();
    TPictureJob Job;
    Job.Generation = Generation_;
    Job.Text = std::move(Text_);
    Text_ = std::string();
    Job.Numbering = Numbering_();
    Job.Size = View_->contentsRect().size();
    Job.Ratio = View_->devicePixelRatioF();
    Job.FontHeight = QFontInfo(View_->font()).pixelSize();
    Worker_->Ask(std::move(Job));
    Collect_.start();
}

void TPaneFollower::Collect()
{
    std::shared_ptr<const TPictureMade> Picture;
    {
        const std::lock_guard Lock(Mutex_);
        Picture = std::move(Made_);
        Made_.reset();
    }
    // Only the picture of the pane as it is now is shown.
    if (Picture && Picture->Generation == Generation_) {
        Shown_ = Picture->Generation;
        View_->Show(std::move(Picture));
    }
    if (Following()) Collect_.stop();
}
