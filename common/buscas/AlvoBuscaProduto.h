#pragma once
// What a product search hands back to the window that opened it: the typed description that
// starts the search, and the chosen product's code and description. A window that offers it
// gets the choice whatever window is active; the others keep the search's member-name path.

#include <QString>

class AlvoBuscaProduto {
 public:
  virtual ~AlvoBuscaProduto() = default;
  virtual QString descricaoBuscaProduto() const = 0;
  virtual void produtoEscolhido(const QString& codigo, const QString& descricao) = 0;
};
