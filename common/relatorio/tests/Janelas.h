#pragma once
// Test helpers: the modal windows and file dialogs of the report windows, answered by the
// test instead of a person.

#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace relatoriotest {

// Receives each window shown modally; `acao` runs while the window is "open".
class Janelas {
 public:
  Janelas() {
    antigo_ = relatorio::setExecutorModal([this](QDialog& d) {
      ++mostradas;
      titulos << d.windowTitle();
      if (auto* v = dynamic_cast<frmViewer*>(&d)) {
        paginas = v->pages();
        if (acaoViewer) acaoViewer(*v);
      } else if (acao) {
        acao(d);
      }
      return int(QDialog::Accepted);
    });
  }
  ~Janelas() { relatorio::setExecutorModal(antigo_); }

  int mostradas = 0;
  QStringList titulos;
  std::shared_ptr<const report::Document> paginas;  // of the last viewer
  std::function<void(frmViewer&)> acaoViewer;
  std::function<void(QDialog&)> acao;

 private:
  relatorio::ExecutorModal antigo_;
};

// Answers the file dialogs from a queue of paths ("" cancels) and records what they asked.
class Arquivos {
 public:
  Arquivos() {
    antigo_ = relatorio::setEscolhaArquivo([this](const relatorio::PedidoArquivo& p) {
      pedidos << p;
      return respostas.isEmpty() ? QString() : respostas.takeFirst();
    });
  }
  ~Arquivos() { relatorio::setEscolhaArquivo(antigo_); }

  QStringList respostas;
  QList<relatorio::PedidoArquivo> pedidos;

 private:
  relatorio::EscolhaArquivo antigo_;
};

}  // namespace relatoriotest
