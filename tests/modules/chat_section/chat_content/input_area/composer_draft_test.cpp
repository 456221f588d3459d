// The composer's draft: the reply, the edit and the attachments, each announced only
// when it changes, and the chat's preserved reply id and attachment list kept with them.
#include "modules/chat_section/chat_content/input_area/composer_draft.h"

#include <gtest/gtest.h>

#include <functional>

#include "modules/chat_section/chat_content/input_area/preserved_properties.h"

using chat_content::input_area::ComposerDraft;
using chat_content::input_area::PreservedProperties;

namespace {

// How often each change signal came.
struct Count {
  // Raised by the connections made in Draft; clear() only zeroes the number and leaves the
  // connection in place.
  int n = 0;
  int count() const { return n; }
  void clear() { n = 0; }
};

struct Draft {
  // Must stay above draft, which is constructed with it.
  PreservedProperties preserved;
  ComposerDraft draft{preserved};
  Count reply;
  Count editing;
  Count attachments;
  // The lambdas capture this, so the counters must stay at one address while draft can still emit.
  // Changes made during construction are not counted.
  Draft() {
    QObject::connect(&draft, &ComposerDraft::replyChanged, [this] { ++reply.n; });
    QObject::connect(&draft, &ComposerDraft::editingChanged, [this] { ++editing.n; });
    QObject::connect(&draft, &ComposerDraft::attachmentsChanged, [this] { ++attachments.n; });
  }
};

}  // namespace

// The reply count reaches 2 over the whole test: one for the first replyTo, none for its repeat
// and one for the cancel.
TEST(ComposerDraft, AReplyAndAnEditAreKeptUntilCancelled) {
  Draft d;
  EXPECT_EQ(d.draft.getReplyMessageId(), "");
  EXPECT_FALSE(d.draft.getEditing());

  d.draft.replyTo("0xm1", "Nova", "hello <b>there</b>");
  d.draft.replyTo("0xm1", "Nova", "hello <b>there</b>");
  EXPECT_EQ(d.reply.count(), 1) << "the same reply again is no change";
  EXPECT_EQ(d.draft.getReplyMessageId(), "0xm1");
  EXPECT_EQ(d.draft.getReplyAuthor(), "Nova");
  EXPECT_EQ(d.draft.getReplyText(), "hello <b>there</b>");
  EXPECT_EQ(d.preserved.getReplyMessageId(), "0xm1") << "the chat keeps the reply id";

  d.draft.startEdit();
  d.draft.startEdit();
  EXPECT_EQ(d.editing.count(), 1);
  EXPECT_TRUE(d.draft.getEditing());

  // Attached before the cancel so that there is an image for it to leave alone.
  d.draft.attach({"file:///a.png"});
  d.draft.cancel();
  EXPECT_FALSE(d.draft.getEditing());
  EXPECT_EQ(d.draft.getReplyMessageId(), "");
  EXPECT_EQ(d.draft.getReplyAuthor(), "");
  EXPECT_EQ(d.preserved.getReplyMessageId(), "");
  EXPECT_EQ(d.reply.count(), 2);
  EXPECT_EQ(d.draft.getAttachments(), QStringList({"file:///a.png"})) << "a cancel keeps the images";
}

// The steps run in turn on one Draft, so each expected list builds on the step before and their
// order can't change. Two images, then one known and one new, make three entries. Removing index 1
// drops b.png and leaves indexes 0 and 1, which is why 2 is then outside the list.
TEST(ComposerDraft, AttachmentsAreUniqueInOrderAndGoIntoThePreservedList) {
  Draft d;
  const struct {
    const char* step;
    std::function<void()> run;
    QStringList expected;
    int announcements;
  } steps[] = {
      {"two images", [&] { d.draft.attach({"file:///a.png", "file:///b.png"}); }, {"file:///a.png", "file:///b.png"}, 1},
      {"one again and a new one", [&] { d.draft.attach({"file:///b.png", "data:image/png;base64,AA=="}); },
       {"file:///a.png", "file:///b.png", "data:image/png;base64,AA=="}, 1},
      {"only known ones", [&] { d.draft.attach({"file:///a.png"}); },
       {"file:///a.png", "file:///b.png", "data:image/png;base64,AA=="}, 0},
      {"the middle removed", [&] { d.draft.removeAttachment(1); }, {"file:///a.png", "data:image/png;base64,AA=="}, 1},
      {"outside the list", [&] { d.draft.removeAttachment(2); }, {"file:///a.png", "data:image/png;base64,AA=="}, 0},
      {"below the list", [&] { d.draft.removeAttachment(-1); }, {"file:///a.png", "data:image/png;base64,AA=="}, 0},
  };
  for (const auto& step : steps) {
    // Zeroed before each step, so the expected number covers that step alone.
    d.attachments.clear();
    step.run();
    EXPECT_EQ(d.draft.getAttachments(), step.expected) << step.step;
    EXPECT_EQ(d.attachments.count(), step.announcements) << step.step;
  }
  // Checked after the removals, so the preserved list must have followed those as well as the
  // additions.
  EXPECT_EQ(d.draft.attachmentsJson(), R"(["file:///a.png","data:image/png;base64,AA=="])");
  EXPECT_EQ(d.preserved.getFileUrlsAndSourcesJson(), d.draft.attachmentsJson());

  // Gives clear() a reply and an edit to drop besides the two attachments. Unlike cancel() it
  // empties the attachments too, and the preserved list becomes "[]", not an empty string.
  d.draft.replyTo("0xm2", "Orion", "hi");
  d.draft.startEdit();
  d.draft.clear();
  EXPECT_TRUE(d.draft.getAttachments().isEmpty());
  EXPECT_EQ(d.preserved.getFileUrlsAndSourcesJson(), "[]");
  EXPECT_EQ(d.draft.getReplyMessageId(), "");
  EXPECT_FALSE(d.draft.getEditing());
}
