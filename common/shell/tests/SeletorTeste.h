#pragma once
// A company selector as the register windows carry it.

#include "common/shell/Janelas.h"

#include <QWidget>

class SeletorTeste : public QWidget, public SeletorEmpresa {
  Q_OBJECT
 public:
  explicit SeletorTeste(QWidget* pai) : QWidget(pai) { setObjectName("quadelresa"); }
  void setConexao(db::Connection* c) override { conexao = c; }
  void setESQL(bool s) override { eSQL = s; }
  void setCodigo(short c) override { codigo = c; }
  db::Connection* conexao = nullptr;
  bool eSQL = true;
  short codigo = 0;
};
