#include "ArrayPictureAccessible.h"

#include "ArrayPictureView.h"

namespace {

QAccessibleInterface* PictureInterface(const QString& /*ClassName*/, QObject* Object)
{
    auto* const View = dynamic_cast<TArrayPictureView*>(Object);
    return View != nullptr ? new TArrayPictureAccessible(View) : nullptr;
}

} // namespace

TArrayPictureAccessible::TArrayPictureAccessible(TArrayPictureView* View)
    : QAccessibleWidget(View, QAccessible::Graphic)
{}

void TArrayPictureAccessible::Install()
{
    static const bool Installed = (QAccessible::installFactory(&PictureInterface), true);
    (void)Installed;
}
