#pragma once
// The mailing tests' register: six parties of clifor (customers, a supplier, two of both kinds,
// blocked ones, birthdays in March, April and December, one without a birth date), two groups
// (one disabled) and three collaborators (one disabled, one CEP with a dash).

#include <QApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <memory>

#include "common/Sessao.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/db/Connection.h"
#include "platform/widgets/ListGrid.h"
#include "reports/mala/frmccrCartasMala.h"
#include "tests/support/kit/Session.h"

namespace malatest {

class MalaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    // The main window whose tool bar the window takes part in.
    testkit::modals();
    frmBotoes b(&shelltest::Desenho);
    b.Form_Load();
    menu = std::make_unique<frmMenu>([](const QString&) {});
    menu->Form_Load();
    for (auto [c, d, desab] : {std::tuple{1, "FARMACIAS", "N"}, std::tuple{2, "ANTIGOS", "S"}})
      cnnBanco.Execute("insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (?, ?, ?)",
                       {c, QString::fromLatin1(d), QString::fromLatin1(desab)});
    struct Parte {
      const char *docto, *codigo, *nome;
      int status, grupo;
      QDate nascimento;
      const char* cidade;
    };
    const Parte partes[] = {
        {"11122233344", "00001", "ANA LIMA", 4, 1, QDate(1980, 3, 15), "CURITIBA"},
        {"22233344455", "00002", "BRUNO COSTA", 2, 2, QDate(1990, 4, 20), "PONTA GROSSA"},
        {"33344455566", "00003", "CARLA DIAS", 5, 0, QDate(1975, 3, 10), "CURITIBA"},
        {"55566677788", "00004", "DROGAS SA", 0, 0, QDate(1970, 3, 16), "LONDRINA"},
        {"44455566677", "00120", "EDU FARIA", 4, 0, QDate(2000, 12, 31), "MARINGA"},
        {"66677788899", "00121", "FABIO GOMES", 3, 0, QDate(), "CURITIBA"},
    };
    for (const Parte& p : partes)
      cnnBanco.Execute(
          "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_nascimento, cf_ender, "
          "cf_bairro, cf_cep, cf_cidade, cf_uf, cf_fone, cf_endercob, cf_bairrocob, cf_cepcob, cf_cidadecob, "
          "cf_ufcob, cf_insest) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {QString::fromLatin1(p.docto), QString::fromLatin1(p.codigo), QString::fromLatin1(p.nome), p.status,
           p.grupo ? QVariant(p.grupo) : QVariant(),
           p.nascimento.isValid() ? QVariant(QDateTime(p.nascimento, QTime(0, 0))) : QVariant(),
           p.status == 0 ? QStringLiteral("AV B, 2") : QStringLiteral("RUA A, 1"),
           p.status == 0 ? QVariant() : QVariant(QStringLiteral("CENTRO")), p.status == 0 ? QVariant() : QVariant(80010000),
           QString::fromLatin1(p.cidade), QStringLiteral("PR"), p.status == 0 ? QVariant() : QVariant("3333-1111"),
           QStringLiteral("RUA COBRANCA"), QStringLiteral("BATEL"), 80020000, QStringLiteral("CURITIBA"),
           QStringLiteral("PR"), QStringLiteral("12.345.678-9")});
    for (auto [c, nome, cep, desab] : {std::tuple{9, "IVO TESTE", "8001-000", "N"},
                                       std::tuple{10, "JULIA TESTE", "80030000", "N"},
                                       std::tuple{11, "KARL TESTE", "", "S"}})
      cnnBanco.Execute(
          "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_ender, col_cidade, col_uf, col_cep, "
          "col_desabilitado) values (1, ?, ?, 'RUA C, 3', 'CURITIBA', 'PR', ?, ?)",
          {c, QString::fromLatin1(nome), QString::fromLatin1(cep), QString::fromLatin1(desab)});
  }

  void TearDown() override {
    menu.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
    SessionTest::TearDown();
  }
  std::unique_ptr<frmMenu> menu;

  static frmccrCartasMala::Filtro todos(frmccrCartasMala::Tipo t) {
    frmccrCartasMala::Filtro f;
    f.tipo = t;
    return f;
  }

  std::unique_ptr<frmccrCartasMala> abre() {
    auto j = std::make_unique<frmccrCartasMala>();
    j->show();
    j->activateWindow();
    QApplication::processEvents();
    return j;
  }

  static int colunaGrade(frmccrCartasMala& j, const char* campo) {
    for (int i = 0; i < j.grdClientes->ColumnCount(); ++i)
      if (j.grdClientes->Coluna(i).campo == QLatin1String(campo)) return i;
    return -1;
  }

  QStringList lista(const QString& sql, const QVariantList& valores) {
    QStringList out;
    QSqlQuery q = cnnBanco.Run(sql, valores);
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  QStringList codigos(const QString& estacao = "ESTACAO1") {
    return lista("select cf_codigo from spool_mala_direta where cf_estacao = ? order by cf_nome", {Sessao::EstacaoRelatorioDe(estacao)});
  }
  QStringList marcados(const QString& estacao = "ESTACAO1") {
    return lista("select cf_codigo from spool_mala_direta where cf_estacao = ? and cf_status = -1 order by cf_nome",
                 {Sessao::EstacaoRelatorioDe(estacao)});
  }
  QVariant valorSql(const QString& sql) {
    QSqlQuery q = cnnBanco.Run(sql);
    return q.next() ? q.value(0) : QVariant();
  }
  // A work row's eighteen values as text (Null "<null>", the birth date as yyyy-MM-dd).
  QStringList linha(const QString& codigo) {
    QSqlQuery q = cnnBanco.Run(
        "select cf_estacao, cf_docto, cf_nome, cf_ender, cf_bairro, cf_cep, cf_cidade, cf_uf, cf_fone, cf_endercob, "
        "cf_bairrocob, cf_cepcob, cf_cidadecob, cf_ufcob, cf_insest, cf_codigo, cf_nascimento, cf_status "
        "from spool_mala_direta where cf_estacao = ? and cf_codigo = ?",
        {Sessao::EstacaoRelatorio(), codigo});
    QStringList out;
    if (!q.next()) return out;
    for (int i = 0; i < 18; ++i) {
      const QVariant v = q.value(i);
      if (v.isNull())
        out << "<null>";
      else if (i == 16)
        out << (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-dd")
                                                          : v.toString().left(10));
      else
        out << v.toString();
    }
    return out;
  }
  // Makes the database refuse the insert of a work row of that name.
  void recusaInsercao(const QString& nome) {
    if (fresh->dialect() == "SQLite") {
      cnnBanco.Execute(QStringLiteral("create trigger recusa_mala before insert on spool_mala_direta when "
                                      "new.cf_nome = '%1' begin select raise(abort, 'linha recusada'); end")
                           .arg(nome));
    } else {
      cnnBanco.Execute(QStringLiteral("create function recusa_mala() returns trigger as $f$ begin if new.cf_nome "
                                      "= '%1' then raise exception 'linha recusada'; end if; return new; end $f$ "
                                      "language plpgsql")
                           .arg(nome));
      cnnBanco.Execute(
          "create trigger recusa_mala before insert on spool_mala_direta for each row execute function "
          "recusa_mala()");
    }
  }
};

}  // namespace malatest
