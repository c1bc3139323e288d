#pragma once
// The card windows against the SOAP peer: an agreement company under a card administrator,
// the installation's keys, a small caller that receives the hand-back, reply builders in the
// service's line formats, and the column reader of clifor.

#include "authorisers/AlvoCartao.h"
#include "authorisers/CifraCartao.h"
#include "common/Sessao.h"
#include "platform/settings/IniFile.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/main/ServidorSoap.h"

#include <QWidget>
#include <map>
#include <vector>

namespace cartaowebtest {

// The caller window: what the slip screen is to the card windows.
class Chamador : public QWidget, public AlvoCartao {
 public:
  void RecebeCartao(const RetornoCartao& r) override { recebidos.push_back(r); }
  std::vector<RetornoCartao> recebidos;
};

// "<key>=<value>" with the value from character `inicio` (counted from 1) of the line.
inline QString linhaWeb(int inicio, const QString& valor) {
  return QString(QStringLiteral("k")).leftJustified(inicio - 2, QLatin1Char('_')) + QLatin1Char('=') + valor;
}

// An accepted agreement-card reply; `troca` replaces whole lines by number.
inline QString respostaConvenio(const std::map<int, QString>& troca = {}, int linhas = 23) {
  QStringList l;
  for (int i = 0; i < 23; ++i) l << linhaWeb(9, QStringLiteral("x"));
  l[0] = QStringLiteral("id_libera=1");
  l[1] = linhaWeb(11, "S");
  l[2] = linhaWeb(10, "MARIA DEPENDENTE");
  l[3] = linhaWeb(9, "4455");
  l[4] = linhaWeb(11, "S");
  l[6] = linhaWeb(10, "JOSE TITULAR");
  l[7] = linhaWeb(9, "12");
  l[8] = linhaWeb(11, "S");
  l[10] = linhaWeb(10, "EMPRESA DOZE");
  l[13] = linhaWeb(8, "1234.5");
  l[16] = linhaWeb(8, "200");
  l[18] = linhaWeb(10, "obs da empresa");
  l[20] = linhaWeb(9, "obs do func");
  l[22] = QStringLiteral("1034.5");
  for (const auto& [i, t] : troca) l[i] = t;
  return l.mid(0, linhas).join(QLatin1Char('\n'));
}

// A plain associate reply (before enciphering): 17 characters of key, then the value.
inline QString respostaAssociado(const std::map<int, QString>& troca = {}) {
  QStringList v = {"ANA ASSOCIADA", "529.982.247-25", "", "RUA DAS FLORES, 10", "", "CENTRO", "RECIFE", "PE", "",
                   "A", "", "", "500", "120.5"};
  for (const auto& [i, t] : troca) v[i] = t;
  QStringList l;
  l << QStringLiteral("ID_ass_nome    = ") + v[0];
  for (int i = 1; i < v.size(); ++i) l << QStringLiteral("k%1").arg(i).leftJustified(15, QLatin1Char(' ')) + "= " + v[i];
  return l.join(QLatin1Char('\n'));
}

class CartaoWebTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    VESK_REQUIRE_SOAP();
    // The peer is a process of its own: its replies are waited for on the real clock (the
    // test's stepping clock would run a 30 s limit out in a few hundred real milliseconds).
    relogioAntigo = ui::setClock(std::make_shared<testkit::RelogioReal>(ui::clock().now()));
    settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "ChaveCartao", "7b0c9e8a6d4f2c31");
    settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "ChaveWeb", "QUIRDOBLENSAPVX");
    cenario = std::make_unique<testkit::CenarioSoap>();
    for (auto [codigo, nome, conv] : {std::tuple{12, "EMPRESA DOZE", 77}, std::tuple{13, "EMPRESA TREZE", 77},
                                      std::tuple{14, "OUTRA ADMINISTRADORA", 88}})
      cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado, con_web) "
                       "values (?, ?, ?, 'N', 1)",
                       {codigo, QString::fromLatin1(nome), conv});
    parametro92("N");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (3, '12', 'GERAL', '5')");
    msgs().answerAll();
  }
  void TearDown() override {
    cenario.reset();
    if (relogioAntigo) ui::setClock(relogioAntigo);
    testkit::SessionTest::TearDown();
  }
  void parametro92(const char* valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '92'");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '92', 'GERAL', ?)",
                     {QString::fromLatin1(valor)});
  }
  EntradaCartao entrada() const {
    EntradaCartao e;
    e.wWebConexao = cenario->endereco();
    e.wWebCodConv = "77";
    e.wEmpresa = "12";
    e.wCodPos = 77;
    e.wCodAcesso = 4321;
    e.wSenAcesso = "senha-pos";
    return e;
  }
  QVariant coluna(const QString& nome, const QString& docto) {
    db::Recordset rs;
    rs.Open(QString("select %1 from clifor where cf_docto = ?").arg(nome), cnnBanco, db::Mode::Static, {docto});
    return rs.Eof() ? QVariant() : rs.value(0);
  }
  int clientes() {
    db::Recordset rs;
    rs.Open("select count(*) from clifor", cnnBanco, db::Mode::Static);
    return rs.value(0).toInt();
  }
  // The messages shown since the last look, as "title|style|text".
  QStringList mensagens() {
    QStringList r;
    for (const auto& m : msgs().shown) r << QStringLiteral("%1|%2|%3").arg(m.title).arg(m.style).arg(m.text);
    msgs().shown.clear();
    return r;
  }

  std::unique_ptr<testkit::CenarioSoap> cenario;
  std::shared_ptr<ui::Clock> relogioAntigo;
  Chamador chamador;
};

}  // namespace cartaowebtest
