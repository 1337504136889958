// The credits read from the records the assets come with. The game's own records are
// checked whole by the credits page's test; these cases are the shapes a record can take.
#include <gtest/gtest.h>

#include "tools/credits/Credits.h"

namespace {

// A photographs' record as assets/photos/CREDITS writes it: a column may touch the next.
constexpr const char* kPhotos = R"(Photographs
===========

Licence texts:
  GPL-2+        https://www.gnu.org/licenses/old-licenses/gpl-2.0.html
  CC-BY-4.0     https://creativecommons.org/licenses/by/4.0/

file        package (version)        original                         author             licence
----------  -----------------------  -------------------------------  -----------------  -------
dune.jpg    mate-backgrounds (1.26)  /usr/share/backgrounds/Dune.jpg  Marco Cogoni       GPL-2+
cups.jpg    plasma (5.27.5)          /usr/share/wallpapers/Cups/.../2560x1600.jpg Dmitri Popov  GPL-2+ (1)
moon.jpg    skimage (0.19)           .../moon.png                     NASA               public domain
fig.jpg     lomiri (20.04)           /usr/share/backgrounds/fig.jpg   Trevor "Freespace"  CC-BY-4.0

(1) Debian's copyright file gives GPL-2+ for the whole
    package.
)";

// The cups row is the hard one: its path overruns the column and a single space parts it from the
// author, so the heading's column positions cannot be relied on to split it.
TEST(PhotoCredits, EveryRowWithItsAuthorLicenceLinkSourceAndFootnote) {
    std::vector<std::string> problems;
    const credits::Section s = credits::ReadPhotoCredits(kPhotos, problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(s.items.size(), 4u);
    const credits::Credit& cups = s.items[1];
    EXPECT_EQ(cups.name, "cups.jpg");
    EXPECT_EQ(cups.author, "Dmitri Popov");
    EXPECT_EQ(cups.licence, "GPL-2+");
    EXPECT_EQ(cups.licenceUrl, "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html");
    // The source is put together from two columns: "plasma (5.27.5)" becomes "plasma 5.27.5
    // (Debian)", followed by the path.
    EXPECT_EQ(cups.source, "plasma 5.27.5 (Debian), /usr/share/wallpapers/Cups/.../2560x1600.jpg");
    // The mark (1) is taken off the licence and replaced by the footnote's text, whose two lines
    // are joined with one space.
    EXPECT_EQ(cups.note, "Debian's copyright file gives GPL-2+ for the whole package.");
    // The list of licence texts has no entry for public domain, yet no problem is reported for
    // this row.
    EXPECT_EQ(s.items[2].licence, "public domain");
    EXPECT_EQ(s.items[3].author, "Trevor \"Freespace\"");
    EXPECT_EQ(s.items[3].licenceUrl, "https://creativecommons.org/licenses/by/4.0/");
}

TEST(PhotoCredits, WhatCannotBeCreditedIsNamed) {
    std::string text = kPhotos;
    // The search includes the spaces and "https", so it hits the list of licence texts and not the
    // row of fig.jpg, which still asks for 4.0.
    text.replace(text.find("CC-BY-4.0     https"), 9, "CC-BY-3.0");  // the link of another
    // The trailing space matters: the mark in the cups row ends its line, so only the footnote
    // itself matches.
    text.replace(text.find("(1) "), 3, "(7)");                       // a footnote missing
    // Must follow the renumbering above, since it looks for (7). The new row lands straight after
    // the last one, before the blank line that ends the table.
    text.insert(text.find("\n\n(7)"), "\nbroken-row");
    std::vector<std::string> problems;
    credits::ReadPhotoCredits(text, problems);
    ASSERT_EQ(problems.size(), 3u);
    // The broken row stands last in the table but is reported first, ahead of the footnote and
    // licence problems of earlier rows.
    EXPECT_EQ(problems[0], "photograph row not read: broken-row");
    EXPECT_EQ(problems[1], "footnote (1) of cups.jpg is missing");
    EXPECT_EQ(problems[2], "no link for licence CC-BY-4.0 of fig.jpg");
}

// A font package's copyright file, with the licence text in a paragraph of its own.
constexpr const char* kFontCopyright =
    R"(Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Droid
Source: https://example.test/droid/

Files: *
Copyright: Copyright 2006, 2010 Example Corp.
           Droid is a trademark.
License: Apache-2

Files: debian/*
Copyright: 2010, A Packager
License: GPL-2+

License: Apache-2
 Licensed under the Apache License, Version 2.0.
 .
 See the License.
)";

TEST(FontCredits, TheUpstreamAndTheLicenceOfEveryFile) {
    std::vector<std::string> problems;
    const auto c = credits::ReadFontCredit("Droid Sans", "fonts-droid", kFontCopyright, problems);
    ASSERT_TRUE(c);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(c->author, "Copyright 2006, 2010 Example Corp.");  // no upstream author named
    EXPECT_EQ(c->copyright, "Copyright 2006, 2010 Example Corp.\nDroid is a trademark.");
    EXPECT_EQ(c->licence, "Apache-2");
    // The leading space of each line is dropped, and the line holding just a dot becomes an empty
    // line.
    EXPECT_EQ(c->licenceText,
              "Licensed under the Apache License, Version 2.0.\n\nSee the License.");
    EXPECT_EQ(c->source, "https://example.test/droid/, Debian package fonts-droid");
}

// Text without the format's fields gives no credit and exactly one problem.
TEST(FontCredits, AFileThatIsNotMachineReadableIsRefused) {
    std::vector<std::string> problems;
    EXPECT_FALSE(
        credits::ReadFontCredit("X", "fonts-x", "This package was debianized by...", problems));
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
