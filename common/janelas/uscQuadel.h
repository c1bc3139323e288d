#pragma once
// The company selector that sits across the top of the register windows: it shows the
// company whose code it was given, by code and name, read over the connection it was given.
// Display only; nothing is chosen in it.

#include "common/shell/Janelas.h"

#include <QWidget>

class QLabel;

class uscQuadel : public QWidget, public SeletorEmpresa {
  Q_OBJECT
 public:
  explicit uscQuadel(QWidget* pai = nullptr);

  void setConexao(db::Connection* conexao) override;
  void setESQL(bool sqlServer) override;
  void setCodigo(short empresa) override;

  db::Connection* Conexao() const { return conexao_; }
  bool eSQL() const { return eSQL_; }
  short Codigo() const { return codigo_; }
  // What the selector shows: "0001 - name", the code alone when the name cannot be read.
  QString texto() const;

 private:
  void mostra();

  db::Connection* conexao_ = nullptr;
  bool eSQL_ = false;
  short codigo_ = 0;
  QLabel* lblEmpresa_;
};
