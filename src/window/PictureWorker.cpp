#include "PictureWorker.h"

#include "PadsInRuns.h"
#include "PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::string NotNumbered(const TListingPicture& Picture)
{
    return "Not numbered: " + Picture.NumberingMessage;
}

void TPictureWorker::Ask(TPictureJob Job)
{
    Work_.Ask([this, Job = std::move(Job)](const std::atomic<bool>& Cancelled) mutable {
        std::shared_ptr<const TPictureMade> Picture = Make(std::move(Job), Cancelled);
        if (Picture && !Cancelled) Made_(std::move(Picture));
    });
}

std::shared_ptr<const TPictureMade> TPictureWorker::Make(TPictureJob Job, const std::atomic<bool>& Cancelled)
{
    auto Made = std::make_shared<TPictureMade>();
    Made->Generation = Job.Generation;
    Made->Size = Job.Size;
    Made->Picture = ReadListingPicture(Job.Text, Job.Numbering.Numbering, Job.Numbering.FirstNumber,
                                       ReadListingPadsInRuns);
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
    Made->Layout = LayOutPictureToFit(Made->Subject, Made->Size.width(), Made->Size.height(), Job.FontHeight);
    if (Cancelled) return nullptr;
    Made->Pads = TPicturePainter(Made->Subject, Made->Layout, Made->Size).PaintPads(Job.Ratio, Cancelled);
    if (Made->Pads.isNull()) return nullptr;
    return Made;
}
