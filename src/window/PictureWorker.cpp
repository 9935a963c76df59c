#include "PictureWorker.h"

#include "PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

std::string NotNumbered(const TListingPicture& Picture)
{
    return "Not numbered: " + Picture.NumberingMessage;
}

TPictureWorker::TPictureWorker(TMade Made) : Made_(std::move(Made))
{
    try {
        Thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread of its own, each picture is made where it is asked for.
    }
}

TPictureWorker::~TPictureWorker()
{
    {
        const std::lock_guard Lock(Mutex_);
        Stopping_ = true;
        Cancelled_ = true;
    }
    Asked_.notify_all();
    if (Thread_.joinable()) Thread_.join();
}

void TPictureWorker::Ask(TPictureJob Job)
{
    if (!Thread_.joinable()) {
        const std::atomic<bool> Never{false};
        Made_(Make(std::move(Job), Never));
        return;
    }
    {
        const std::lock_guard Lock(Mutex_);
        Next_ = std::move(Job);
        Cancelled_ = true;
    }
    Asked_.notify_all();
}

void TPictureWorker::Run()
{
    for (;;) {
        TPictureJob Job;
        {
            std::unique_lock Lock(Mutex_);
            Asked_.wait(Lock, [this] { return Stopping_ || Next_.has_value(); });
            if (Stopping_) return;
            Job = std::move(*Next_);
            Next_.reset();
            Cancelled_ = false;
        }
        std::shared_ptr<const TPictureMade> Picture = Make(std::move(Job), Cancelled_);
        if (Picture && !Cancelled_) Made_(std::move(Picture));
    }
}

std::shared_ptr<const TPictureMade> TPictureWorker::Make(TPictureJob Job, const std::atomic<bool>& Cancelled)
{
    auto Made = std::make_shared<TPictureMade>();
    Made->Generation = Job.Generation;
    Made->Size = Job.Size;
    Made->Picture = ReadListingPicture(Job.Text, Job.Numbering.Order, Job.Numbering.FirstNumber);
    // The text is not needed any more, and may be large.
    std::string().swap(Job.Text);
    if (Cancelled) return nullptr;
    if (Made->Picture.State != TListingPicture::TState::Pads) return Made;
    Made->Subject = Made->Picture.Subject();
    // Why the pads are not numbered goes below the picture, in lines as long
    // as the area is wide.
    if (!Made->Picture.NumberingMessage.empty()) {
        const double Characters = static_cast<double>(NotNumbered(Made->Picture).size());
        const double Lines = std::ceil(Characters * CharacterWidth * Job.FontHeight / (Job.Size.width() - 8));
        Made->Size.setHeight(std::max(0.0, Job.Size.height() - Lines * Job.FontHeight * 1.4 - 8));
    }
    Made->Layout =
        LayOutPictureToFit(Made->Subject, Made->Size.width(), Made->Size.height(), Job.FontHeight);
    if (Cancelled) return nullptr;
    Made->Pads = TPicturePainter(Made->Subject, Made->Layout, Made->Size).PaintPads(Job.Ratio, Cancelled);
    if (Made->Pads.isNull()) return nullptr;
    return Made;
}
