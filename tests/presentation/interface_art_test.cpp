// The interface's art (the font, the signs, the editor's marks) comes from
// inside the program, so a resources folder of only the game's own images,
// sounds and levels plays and edits; a file of the same name there re-skins
// it, and a broken one is named as the game's own files are.
#include <filesystem>

#include "editor/editor_view.h"
#include "game_fixture.h"
#include "presentation/interface_art.h"
#include "presentation/text.h"

namespace fs = std::filesystem;

namespace {

class InterfaceArtTest : public GameTest {
  protected:
    fs::path resources() const { return folder / "resources"; }
};

void loadAllInterfaceArt() {
    loadInterfaceArt();
    loadEditorArt();
}

} // namespace

TEST_F(InterfaceArtTest, AFolderWithoutItUsesTheProgramsOwn) {
    for (const char* name : {"font.png", "paused.png", "unsaved.png", "delete.png",
                             "editor_grid.png", "editor_marks.png"})
        ASSERT_FALSE(fs::exists(resources() / name)) << name << " is the program's own";
    EXPECT_EQ(errorOf(loadAllInterfaceArt), "");
    ASSERT_NE(fontImage, nullptr);
    EXPECT_EQ(fontImage->frames.size(), 95u);
    EXPECT_EQ(fontImage->width, glyphWidth);
    ASSERT_NE(pauseSignImage, nullptr);
    EXPECT_EQ(pauseSignImage->width, 352);
    EXPECT_EQ(pauseSignImage->height, 128);
}

TEST_F(InterfaceArtTest, AFileOfTheSameNameReskinsIt) {
    fs::copy_file(resources() / "life.png", resources() / "paused.png");
    loadInterfaceArt();
    const Image* life = loadImage("resources/life.png", defaultImageFlags);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(pauseSignImage->width, life->width);
    EXPECT_TRUE(pauseSignImage->frames[0].rgba == life->frames[0].rgba);
}

TEST_F(InterfaceArtTest, ABrokenFileOfTheSameNameIsNamedWithTheReason) {
    struct Case {
        const char* file;
        void (*spoil)(const fs::path& path, const fs::path& resources);
        const char* error;
    };
    const Case cases[] = {
        {"paused.png",
         [](const fs::path& path, const fs::path& r) { fs::copy_file(r / "die.wav", path); },
         "resources/paused.png: not a PNG file"},
        {"font.png", // one 32 x 16 picture holds no 95 glyphs of 12 x 20
         [](const fs::path& path, const fs::path& r) { fs::copy_file(r / "block.png", path); },
         "resources/font.png: too few cells for the strip"},
        {"editor_marks.png",
         [](const fs::path& path, const fs::path&) { fs::create_directory(path); },
         "resources/editor_marks.png: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.spoil(resources() / c.file, resources());
        EXPECT_EQ(errorOf(loadAllInterfaceArt), c.error);
        fs::remove_all(resources() / c.file);
    }
}
