#pragma once
// The fixture of the parameter tests: a logged-on session on a fresh database (each engine),
// with the installation's initial release password set.

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Variant.h"
#include "tests/support/kit/Session.h"

#include <QStringList>

namespace apoio {

inline const QString kSenhaInstalacao = QStringLiteral("482915");

class ParametrosTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineSenhaInstalacao(kSenhaInstalacao);
  }

  void defineSenhaInstalacao(const QString& senha) {
    settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "SenhaLiberacaoVenda", senha);
  }

  // The stored value of one row; the text "<nenhuma>" when the row is missing.
  QVariant valor(int tabela, const QString& posicao, const QString& estacao = "GERAL") {
    db::Recordset rs;
    rs.Open("select par_descricao from parametros where par_tabela = ? and par_posicao = ? and par_estacao = ?", cnnBanco,
            db::Mode::Static, {tabela, posicao, estacao});
    return rs.Eof() ? QVariant(QStringLiteral("<nenhuma>")) : rs.value(0);
  }

  QVariant coluna(const QString& nome, int tabela, const QString& posicao, const QString& estacao = "GERAL") {
    db::Recordset rs;
    rs.Open("select " + nome + " from parametros where par_tabela = ? and par_posicao = ? and par_estacao = ?", cnnBanco,
            db::Mode::Static, {tabela, posicao, estacao});
    return rs.Eof() ? QVariant() : rs.value(0);
  }

  int conta(const QString& where = "1 = 1", const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open("select count(*) from parametros where " + where, cnnBanco, db::Mode::Static, p);
    return rs.value(0).toInt();
  }

  // Every row, every column, as text (Null marked), in key order.
  QStringList foto() {
    db::Recordset rs;
    rs.Open("select par_tabela, par_posicao, par_estacao, par_descricao, par_coment, par_seq, par_modulo, par_obs "
            "from parametros order by par_tabela, par_posicao, par_estacao",
            cnnBanco, db::Mode::Static);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.fieldCount(); ++i)
        campos << (vb::IsNull(rs.value(i)) ? QStringLiteral("<null>") : rs.value(i).toString());
      r << campos.join('|');
    }
    return r;
  }

  void inclui(int tabela, const QString& posicao, const QString& estacao, const QVariant& descricao,
              const QString& coment = "meu", const QString& modulo = "VENDAS", int seq = 1) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao, par_coment, par_seq, "
                     "par_modulo, par_obs) values (?, ?, ?, ?, ?, ?, ?, ?)",
                     {tabela, posicao, estacao, descricao, coment, seq, modulo, QStringLiteral("obs")});
  }
};

}  // namespace apoio
