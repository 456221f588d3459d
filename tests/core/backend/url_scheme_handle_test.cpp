#include "core/backend/url_scheme_handle.h"

#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

TEST(UrlSchemeHandle, LastReferenceDeletesTheHandlerOnce) {
  auto handle = createUrlSchemeHandler();
  QPointer<QObject> handler = handle->handler();
  ASSERT_TRUE(handler);
  int destroyed = 0;
  QObject::connect(handler, &QObject::destroyed, [&destroyed] { ++destroyed; });
  setUrlSchemeInstance(*handle);
  installUrlSchemeEventFilter(*handle);

  auto second = handle;
  handle.reset();
  EXPECT_TRUE(handler);
  EXPECT_EQ(destroyed, 0);
  second.reset();
  EXPECT_FALSE(handler);
  EXPECT_EQ(destroyed, 1);
}

TEST(UrlSchemeHandle, HandlerReportsActivatedUrls) {
  auto handle = createUrlSchemeHandler();
  EXPECT_GE(handle->handler()->metaObject()->indexOfSignal("urlActivated(QString)"), 0);
}

}  // namespace
