#include "ArrayPictureView.h"
#include "FormFixture.h"
#include "GenerationTestHelpers.h"
#include "ModalAnswerer.h"
#include "PaneFollower.h"
#include "PicturePainter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A spot of one colour in an image: its pixels' middle and how many.
struct TSpot {
    double X = 0;
    double Y = 0;
    std::size_t Pixels = 0;
};

// The spots (eight-connected) of the pixels that Matches picks, of at
// least three pixels each.
template <typename TMatches>
std::vector<TSpot> SpotsOf(const QImage& Picture, TMatches&& Matches)
{
    const QImage Image = Picture.convertToFormat(QImage::Format_RGB32);
    const int Width = Image.width();
    const int Height = Image.height();
    std::vector<char> Seen(static_cast<std::size_t>(Width) * Height, 0);
    std::vector<TSpot> Spots;
    for (int Y0 = 0; Y0 < Height; ++Y0) {
        for (int X0 = 0; X0 < Width; ++X0) {
            const std::size_t Start = static_cast<std::size_t>(Y0) * Width + X0;
            if (Seen[Start] || !Matches(QColor(Image.pixel(X0, Y0)))) continue;
            Seen[Start] = 1;
            TSpot Spot;
            std::vector<std::pair<int, int>> Open{{X0, Y0}};
            while (!Open.empty()) {
                const auto [X, Y] = Open.back();
                Open.pop_back();
                Spot.X += X + 0.5;
                Spot.Y += Y + 0.5;
                ++Spot.Pixels;
                for (int Down = -1; Down <= 1; ++Down) {
                    for (int Across = -1; Across <= 1; ++Across) {
                        const int NX = X + Across;
                        const int NY = Y + Down;
                        if (NX < 0 || NY < 0 || NX >= Width || NY >= Height) continue;
                        const std::size_t Next = static_cast<std::size_t>(NY) * Width + NX;
                        if (Seen[Next] || !Matches(QColor(Image.pixel(NX, NY)))) continue;
                        Seen[Next] = 1;
                        Open.push_back({NX, NY});
                    }
                }
            }
            if (Spot.Pixels < 3) continue;
            Spot.X /= static_cast<double>(Spot.Pixels);
            Spot.Y /= static_cast<double>(Spot.Pixels);
            Spots.push_back(Spot);
        }
    }
    return Spots;
}

bool Near(const QColor& Colour, int Red, int Green, int Blue, int Within)
{
    return std::abs(Colour.red() - Red) <= Within && std::abs(Colour.green() - Green) <= Within &&
           std::abs(Colour.blue() - Blue) <= Within;
}

// The copper of the pads, and pad 1's mark (the edges, blended with the
// white ground, left out).
bool IsCopper(const QColor& Colour)
{
    return Near(Colour, 0xc8, 0x75, 0x33, 30);
}

bool IsMark(const QColor& Colour)
{
    return Near(Colour, 0xd6, 0x27, 0x28, 30);
}

struct TCentre {
    double X;
    double Y;
};

// The pads' centres as the listing's pad lines give them.
std::vector<TCentre> ListingCentres(const std::string& Text)
{
    std::vector<TCentre> Centres;
    std::istringstream Lines(Text);
    std::string Line, Before;
    while (std::getline(Lines, Line)) {
        if (Before == "FP") {
            std::istringstream Fields(Line);
            TCentre Centre{};
            Fields >> Centre.X >> Centre.Y;
            Centres.push_back(Centre);
        }
        Before = Line;
    }
    return Centres;
}

class TForm1Picture : public TFormTest {
protected:
    // Waits until the picture shows the pane as it is.
    void WaitForPicture()
    {
        QElapsedTimer Timer;
        Timer.start();
        while (!Form.PictureFollower->Following() && !Timer.hasExpired(10'000))
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(Form.PictureFollower->Following());
        QApplication::processEvents();
    }

    void ShowPicture()
    {
        QTest::mouseClick(Form.TabControl1, Qt::LeftButton, {}, Form.TabControl1->tabRect(1).center());
        ASSERT_TRUE(Form.PaintBox1->isVisible());
    }

    void ShowListing()
    {
        QTest::mouseClick(Form.TabControl1, Qt::LeftButton, {}, Form.TabControl1->tabRect(0).center());
        ASSERT_TRUE(Form.Memo1->isVisible());
    }

    // Types an array into the fields and presses Create, and waits for its
    // picture; never an error box.
    void Create(const QString& Columns, const QString& Rows, const QString& Angle, const QString& RowSpacing)
    {
        Type(Form.Edit4, Columns);
        Type(Form.Edit5, Rows);
        Type(Form.Edit3, Angle);
        Type(Form.Edit7, RowSpacing);
        AnswerModals({}, [&] {
            Click(Form.Button1);
            WaitForPicture();
        });
    }

    QString Description() const
    {
        return QAccessible::queryAccessibleInterface(Form.PaintBox1)->text(QAccessible::Description);
    }

    // Checks that the picture draws as many pads as the listing, each at its
    // place, and pad 1's mark on the pad PinOne of the listing.
    void ExpectPadsAndMark(std::size_t PinOne)
    {
        const std::vector<TCentre> Listing = ListingCentres(Pane().toStdString());
        ASSERT_GT(Listing.size(), 1u);
        // The pads as the picture draws them, and the marks over them as the
        // window shows them.
        const std::vector<TSpot> Pads = SpotsOf(Form.PaintBox1->Shown()->Pads, IsCopper);
        const QImage Shown = Form.PaintBox1->grab().toImage();
        const std::vector<TSpot> Marks = SpotsOf(Shown, IsMark);
        ASSERT_EQ(Pads.size(), Listing.size());
        ASSERT_EQ(Marks.size(), 1u);
        const QPoint Inside = Form.PaintBox1->contentsRect().topLeft();
        const TSpot Mark{Marks[0].X - Inside.x(), Marks[0].Y - Inside.y(), Marks[0].Pixels};

        // The scale from the pad farthest from pad 1, in the listing and in
        // the picture.
        const TCentre Pin = Listing[PinOne];
        double Drawn = 0;
        double Listed = 0;
        for (const TSpot& Pad : Pads) Drawn = std::max(Drawn, std::hypot(Pad.X - Mark.X, Pad.Y - Mark.Y));
        for (const TCentre& Centre : Listing)
            Listed = std::max(Listed, std::hypot(Centre.X - Pin.X, Centre.Y - Pin.Y));
        const double Scale = Drawn / Listed;
        // Each pad of the listing where the mark and the scale put it (Y up
        // on the board, down on the screen).
        std::vector<bool> Matched(Pads.size());
        for (std::size_t Index = 0; Index < Listing.size(); ++Index) {
            const double X = Mark.X + (Listing[Index].X - Pin.X) * Scale;
            const double Y = Mark.Y - (Listing[Index].Y - Pin.Y) * Scale;
            std::size_t Found = Pads.size();
            for (std::size_t Pad = 0; Pad < Pads.size(); ++Pad)
                if (!Matched[Pad] && std::hypot(Pads[Pad].X - X, Pads[Pad].Y - Y) < 1.5) Found = Pad;
            ASSERT_LT(Found, Pads.size()) << "no pad drawn at the place of pad " << Index;
            Matched[Found] = true;
        }
    }

    // How many of the pads but pin 1 have something drawn over their middle
    // (their numbers), in the window beside the pads' own picture.
    std::size_t PadsDrawnOver()
    {
        const TPictureMade& Made = *Form.PaintBox1->Shown();
        const QImage Shown = Form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage Pads = Made.Pads.convertToFormat(QImage::Format_RGB32);
        const TPicturePainter Painter(Made.Subject, Made.Layout, Made.Size);
        const QPoint Inside = Form.PaintBox1->contentsRect().topLeft();
        std::size_t Count = 0;
        for (std::size_t Pad = 0; Pad < Made.Subject.Pads; ++Pad) {
            if (Pad == Made.Subject.Marked) continue;
            const QPointF At = Painter.PadPlace(Pad);
            const double Radius = 0.8 * Made.Subject.Pad(Pad).Sizes.Width / 2.0 * Painter.Scale();
            bool Over = false;
            for (int Y = static_cast<int>(At.y() - Radius); Y <= At.y() + Radius; ++Y) {
                for (int X = static_cast<int>(At.x() - Radius); X <= At.x() + Radius; ++X) {
                    if (std::hypot(X + 0.5 - At.x(), Y + 0.5 - At.y()) > Radius ||
                        !Pads.rect().contains(X, Y))
                        continue;
                    const QColor Before(Pads.pixel(X, Y));
                    if (!Near(QColor(Shown.pixel(X + Inside.x(), Y + Inside.y())), Before.red(),
                              Before.green(), Before.blue(), 40))
                        Over = true;
                }
            }
            Count += Over ? 1 : 0;
        }
        return Count;
    }
};

TEST_F(TForm1Picture, ShowsEveryPadOfTheCreatedArrayAtItsPlaceWithPinOneMarkedAndNumbered)
{
    Create(QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("45"), QStringLiteral("300"));
    ShowPicture();
    ExpectPadsAndMark(0);
    EXPECT_EQ(PadsDrawnOver(), 15u);
    EXPECT_EQ(Description(), QStringLiteral("16 pads in 2 rows of 8; pad 1 at 0, 0; numbered row by row"));
    QAccessibleInterface* const Picture = QAccessible::queryAccessibleInterface(Form.PaintBox1);
    EXPECT_EQ(Picture->text(QAccessible::Name), QStringLiteral("Picture of the pad array"));
    EXPECT_EQ(Picture->role(), QAccessible::Graphic);

    // Numbered around the part, pin 1 is the first pad of the second row,
    // and the first number is what pin 1 carries.
    AnswerModals({}, [&] {
        Form.ComboBox1->setCurrentText(QStringLiteral("around"));
        WaitForPicture();
    });
    ExpectPadsAndMark(8);
    EXPECT_EQ(
        Description(),
        QStringLiteral("16 pads in 2 rows of 8; pad 1 at 212, -212; numbered around, counter-clockwise"));
    AnswerModals({}, [&] {
        Form.SpinEdit1->setValue(5);
        WaitForPicture();
    });
    EXPECT_EQ(
        Description(),
        QStringLiteral("16 pads in 2 rows of 8; pad 5 at 212, -212; numbered around, counter-clockwise"));
}

TEST_F(TForm1Picture, DrawsNoNumbersWherePadsAreTooSmallToReadThem)
{
    Create(QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("100"));
    ShowPicture();
    ASSERT_EQ(Form.PaintBox1->Shown()->Subject.Pads, 1200u);
    EXPECT_EQ(PadsDrawnOver(), 0u);
}

TEST_F(TForm1Picture, FollowsTypingPastingAndClearingAndShowsNoPadsOrWhyTheListingDoesNotRead)
{
    // At start-up the pane holds "Memo1".
    WaitForPicture();
    EXPECT_EQ(Form.PaintBox1->Notice(), QStringLiteral("No pads"));
    EXPECT_EQ(Description(), QStringLiteral("No pads"));

    Create(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"));
    EXPECT_EQ(Description(), QStringLiteral("2 pads in 1 row of 2; pad 1 at 0, 0; numbered row by row"));

    // Typed into the first pad's line: the pad moves, with its mark.
    AnswerModals({}, [&] {
        Form.Memo1->setFocus();
        QTextCursor Cursor(Form.Memo1->document());
        Cursor.setPosition(static_cast<int>(Pane().indexOf(QStringLiteral("0 0 62"))));
        Form.Memo1->setTextCursor(Cursor);
        QTest::keyClicks(Form.Memo1, QStringLiteral("5"));
        WaitForPicture();
    });
    EXPECT_EQ(Description(), QStringLiteral("2 pads in 1 row of 2; pad 1 at 50, 0; numbered row by row"));
    ShowPicture();
    ExpectPadsAndMark(0);
    ShowListing();

    // A letter in a number: where and why, and no box.
    AnswerModals({}, [&] {
        QTest::keyClicks(Form.Memo1, QStringLiteral("x"));
        WaitForPicture();
    });
    const QString Why = QStringLiteral("Line 3: field 1 (X) is not a decimal number such as -71.5 or 1.5E-5");
    EXPECT_EQ(Form.PaintBox1->Notice(), Why);
    EXPECT_EQ(Description(), Why);

    // A listing pasted over the whole pane.
    QGuiApplication::clipboard()->setText(QString::fromStdString(Whole(Array({.Columns = 3})).Text));
    AnswerModals({}, [&] {
        QTest::keyClick(Form.Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form.Memo1, Qt::Key_V, Qt::ControlModifier);
        WaitForPicture();
    });
    EXPECT_EQ(Description(), QStringLiteral("3 pads in 1 row of 3; pad 1 at 0, 0; numbered row by row"));
    ShowPicture();
    ExpectPadsAndMark(0);

    AnswerModals({}, [&] {
        Click(Form.Button3);
        WaitForPicture();
    });
    EXPECT_EQ(Form.PaintBox1->Notice(), QStringLiteral("No pads"));
    EXPECT_EQ(Description(), QStringLiteral("No pads"));
}

TEST_F(TForm1Picture, PadsTooFarApartForAnyScaleAreSaidToBe)
{
    AnswerModals({}, [&] {
        Form.Memo1->setPlainText(QStringLiteral("PCB FILE 4\nFP\n-1.7E308 0 62 62 1 42 1 13\n0\n"
                                                "FP\n1.7E308 0 62 62 1 42 1 13\n0\nENDPCB"));
        WaitForPicture();
    });
    EXPECT_EQ(Form.PaintBox1->Notice(), QStringLiteral("The pads lie too far apart to draw"));
    EXPECT_TRUE(Description().startsWith(QStringLiteral("2 pads; pad 1 at -1.7E308, 0; not numbered")))
        << qPrintable(Description());
}

TEST_F(TForm1Picture, SaysWhyTheChosenNumberingCannotNumberThePads)
{
    Create(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("100"));
    AnswerModals({}, [&] {
        Form.ComboBox1->setCurrentText(QStringLiteral("around"));
        WaitForPicture();
    });
    EXPECT_EQ(Description(),
              QStringLiteral("12 pads in 3 rows of 4; pad 1 at 0, 0; not numbered around: the "
                             "numbering \"around\" takes two lines of pads or one, these are 3 "
                             "rows of 4"));
    ShowPicture();
    // The pads are drawn all the same, without numbers.
    EXPECT_EQ(SpotsOf(Form.PaintBox1->Shown()->Pads, IsCopper).size(), 12u);
    EXPECT_EQ(PadsDrawnOver(), 0u);
}

} // namespace
