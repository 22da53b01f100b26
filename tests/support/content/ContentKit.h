#ifndef TESTS_SUPPORT_CONTENT_CONTENTKIT_H
#define TESTS_SUPPORT_CONTENT_CONTENTKIT_H

// The content kit: writes the files the game reads (layouts with their sprite sheets, fonts,
// character maps, particle effects, armatures, pictures, sounds, tables and configuration) into a
// folder, from the layout manifests and short descriptions. Tests write what one screen or state
// needs into a temporary folder; the demo content is written the same way.
//
//     contentkit::ContentFolder folder(temp.path());
//     contentkit::WriteState(folder, "login");           // every file the login state reads
//     contentkit::WriteLayout(folder, "ui_xinxi.ExportJson");  // one screen's layout
//
// The library uses no test framework, so that a program can link it too.

#include <string>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Fonts.h"
#include "tests/support/content/Layout.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The fonts every generated layout uses, relative to the content root.
const char* const kBitmapFontPath = "ui/font/kit_font.fnt";
const char* const kDigitsPath = "ui/font/kit_digits.png";

BitmapFont KitFont();
CharacterMap KitDigits();
bool WriteFonts(ContentFolder& folder);

struct LayoutOptions {
    ImageSource images = ImageSource::Sheet;
    LayoutFormat format = LayoutFormat::Current;
};

// The layout of a manifest: every widget it names, of its kind and in its parent, each in its own
// colour, where the manifest places it or else in rows so that none hides another; buttons and
// labels show their names or the manifest's text; each timeline it names moves something visible
// for a fraction of a second ("open" and "close" unfold and fold the widgets placed folded).
LayoutFile LayoutFor(const LayoutManifest& manifest, const LayoutOptions& options = {});

// One layout of the manifests with its sprite sheet or pictures and the shared fonts; false for
// a name without a manifest or when a file cannot be written.
bool WriteLayout(ContentFolder& folder, const std::string& file, const LayoutOptions& options = {});

// The tables and configuration files the screens read: the standard tree of the table fixture
// with rows for tips, random names, forbidden words, unlock levels, notices and three heroes of
// a team (1001, 1002 and 1003, the last at its top level).
tablefixture::TableTree ContentTables();

// The sheet of small pictures every screen shares ("ui_all/..." frames: the red point, the
// second padlock, the campaign's marks, switch buttons and titles), relative to the content root.
const char* const kSharedSheetPath = "ui/ui_all.plist";
// Sizes the tests rely on: the red point is 24 points square, the padlock 55.
bool WriteSharedSheet(ContentFolder& folder);
// A hero's picture as the hero table names it ("h_1002.png", or without the extension), as the
// one frame of the sheet the game loads for it ("hero_ios/role/h_1002.plist") and as a file of its
// own: a figure with a face, in the colour given or else in a colour of its name's own.
bool WriteHeroSheet(ContentFolder& folder, const std::string& picture, Colour colour);
bool WriteHeroSheet(ContentFolder& folder, const std::string& picture);
// A hero's two faces in one colour: the head icon his cards show and his picture, so that a card
// and the details of the same hero look alike.
bool WriteHeroFaces(ContentFolder& folder, const std::string& headIcon, const std::string& picture,
                    Colour colour);

// Everything a state of the manifests' state list reads (layouts, fonts, effects, pictures,
// sounds, armatures) plus the tables; false for an unknown state or a write failure.
bool WriteState(ContentFolder& folder, const std::string& state);
// Every state.
bool WriteEverything(ContentFolder& folder);

// Whether generated loose pictures and figures carry their names in the pixel font: a debug
// aid for finding which file a screen shows; off by default, as names over pictures hide the
// screens' own texts.
void SetPictureNamesDrawn(bool drawn);
bool PictureNamesDrawn();

// A loose picture for a path the game loads directly: a flat panel in a colour picked from the
// file's name, PNG or JPEG by the extension.
bool WritePicture(ContentFolder& folder, const std::string& path, int width = 128,
                  int height = 128);

}  // namespace contentkit

#endif
