// The read of the curated community directory, until the community service starts
// it itself: a background task whose answer goes to the service's own result slot
// (onAsyncLoadCuratedCommunitiesDone), which stores and announces the directory.
#pragma once

#include <memory>

class ThreadPool;
namespace community {
class Service;
}

namespace communities {

void startCuratedCommunitiesLoad(community::Service& service, const std::shared_ptr<ThreadPool>& threadpool);

}  // namespace communities
