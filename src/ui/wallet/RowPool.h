#pragma once
// The rows of a list that lays out again: Recycle hides every shown row and puts it back in the
// pool; Take shows the last row of the pool, or builds a new one from the row template under the
// list's parent when the pool is empty. Rows that went away with their nodes are skipped.

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "ui/TemplateManager.h"

namespace glorvin {

template <class Row>
class RowPool {
 public:
  // Not shown / shown.
  std::vector<Ref<Row>> pool;
  std::vector<Ref<Row>> use;

  void Recycle() {
    for (const Ref<Row>& ref : use) {
      if (Row* row = ref.Get()) {
        row->GetNode().SetActive(false);
        pool.push_back(ref);
      }
    }
    use.clear();
  }

  // nullptr (logged) when the template cannot be built or carries no Row.
  Row* Take(Runtime& runtime, const std::string& rowTemplate, Node& parent) {
    while (!pool.empty()) {
      const Ref<Row> ref = pool.back();
      pool.pop_back();
      if (Row* row = ref.Get()) {
        row->GetNode().SetActive(true);
        use.push_back(ref);
        return row;
      }
    }
    Node* node = runtime.Get<TemplateManager>().Instantiate(rowTemplate, &parent);
    if (!node) return nullptr;
    Row* row = node->GetComponent<Row>();
    if (!row) {
      runtime.Get<Log>().Error(rowTemplate + ": the row template carries no " + Row::TYPE_NAME);
      node->Destroy();
      return nullptr;
    }
    use.emplace_back(row);
    return row;
  }
};

}  // namespace glorvin
