// The PNG of the example sheet against the committed reference image. Run with
// TARNWELL_UPDATE_PLOT_REFERENCE=1 to write the reference afresh (the test is then skipped), and
// look at the image before committing it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plot/PlotSheet.h"
#include "tests/plot/ExampleSheets.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::compareImages;
using testing::ImageDifference;

// The sheet drawn as a PNG and saved as path, for the image reader.
void savePng(const PlotSheet& sheet, const std::string& path) {
  const PlotRendering png = renderPlotSheet(sheet, path);
  ASSERT_TRUE(png.ok()) << png.why().message;
  testing::saveFile(path, png->bytes);
}

const std::string referenceDirectory = TARNWELL_PLOT_REFERENCE_DIR;

struct ReferenceCase {
  const char* file;
  PlotSheet (*make)();
};

TEST(SheetImage, ThePngOfEachExampleMatchesItsReferenceImage) {
  const ReferenceCase cases[] = {{"three-star-sheet.png", testing::threeStarSheet},
                                 {"running-fix-sheet.png", testing::runningFixSheet}};
  const bool update = std::getenv("TARNWELL_UPDATE_PLOT_REFERENCE") != nullptr;
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string reference = referenceDirectory + "/" + c.file;
    if (update) {
      ASSERT_NO_FATAL_FAILURE(savePng(c.make(), reference));
      continue;
    }
    testing::TempDirectory directory;
    const std::string actual = directory.file(c.file);
    ASSERT_NO_FATAL_FAILURE(savePng(c.make(), actual));
    const ImageDifference d = compareImages(actual, reference);
    EXPECT_EQ(d.width, 1240);   // A4 at 150 dots an inch
    EXPECT_EQ(d.height, 1754);
    EXPECT_TRUE(d.withinTolerance()) << d.differing << " pixels differ";
  }
  if (update) GTEST_SKIP() << "reference images written to " << referenceDirectory;
}

TEST(SheetImage, TheComparisonSeesAChangedSheet) {
  // A line of position moved by two miles is well beyond the tolerance.
  testing::TempDirectory directory;
  PlotSheet moved = testing::threeStarSheet();
  moved.sights[0].intercept += 2;
  ASSERT_NO_FATAL_FAILURE(savePng(moved, directory.file("moved.png")));
  const ImageDifference d = compareImages(directory.file("moved.png"), referenceDirectory + "/three-star-sheet.png");
  EXPECT_FALSE(d.withinTolerance()) << d.differing << " pixels differ";
}

}  // namespace
}  // namespace tarnwell
