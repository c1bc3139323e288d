// The sample installation's registers and parameters, and the secrets veskdb renews.

#include "db/lib/Amostra.h"
#include "db/lib/ImpressorasAmostra.h"
#include "common/ParamChaves.h"
#include "common/regras/Impressoras.h"
#include "platform/print/RawPrinter.h"
#include "db/lib/Segredos.h"
#include "common/Sessao.h"
#include "platform/crypto/Cifra.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/Session.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class AmostraSegredos : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    QFile::remove(instalacao());
    ASSERT_TRUE(QFile::copy(":/db/sample/instalacao.ini", instalacao()));
    QFile::setPermissions(instalacao(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  QString instalacao() const { return root->file("instalacao.ini"); }
  QString seguranca(const char* chave) const { return settings::IniFile::read(instalacao(), "Seguranca", chave); }
  QString valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, p);
    return rs.Eof() ? QString() : rs.value(0).toString();
  }
  int numero(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }
  void terminal(int numero, const QString& senha) {
    cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_senha_acesso) values (1, 1, ?, ?)",
                     {numero, senha});
  }
  QString senhaTerminal(int n) {
    return valor("select pos_senha_acesso from pos where emp_codigo = 1 and est_codigo = 1 and pos_numero = ?", {n});
  }
};

TEST_P(AmostraSegredos, SampleLetsEachWindowBeTriedAndAReloadAddsNothing) {
  Amostra::CarregaAmostra(cnnBanco);
  // A second company whose establishment sorts last: the merge covers it and leaves the
  // session on the caller's establishment.
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf) values (2, 'Filial', 'Filial', 'SP')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_razao, est_desabilitado) "
                   "values (2, 1, 'Filial', 'Filial', 'N')");
  intEmpresa = 1;
  intEstab = 2;
  Amostra::MesclaParametros(root->parent());
  EXPECT_EQ(intEmpresa, 1);
  EXPECT_EQ(intEstab, 2);
  for (const char* chave : {"11{e}", "91{e}"})
    for (const char* est : {"11", "12", "21"}) {
      const QString posicao = QString::fromLatin1(chave).replace("{e}", QLatin1String(est));
      EXPECT_EQ(numero("select count(*) from parametros where par_tabela = 6 and par_posicao = ?", {posicao}), 1)
          << posicao.toStdString();
    }
  cnnBanco.Execute("delete from parametros where par_posicao in ('1121', '9121')");
  cnnBanco.Execute("delete from estabelecimentos where emp_codigo = 2");
  cnnBanco.Execute("delete from empresa where emp_codigo = 2");
  EXPECT_EQ(numero("select count(*) from estabelecimentos where emp_codigo = 1"), 2);
  EXPECT_EQ(numero("select count(*) from tab_precos where emp_codigo = 1"), 2);
  const int produtos = numero("select count(*) from produtos");
  EXPECT_GE(produtos, 3);
  for (int est : {1, 2}) {
    SCOPED_TRACE(est);
    EXPECT_EQ(numero("select count(*) from produtos_detalhe where emp_codigo = 1 and est_codigo = ?", {est}), produtos);
    EXPECT_EQ(numero("select count(*) from precos where emp_codigo = 1 and est_codigo = ? and pre_valor > 0", {est}),
              produtos * 2);
  }
  EXPECT_GE(numero("select count(*) from clifor where cf_status = 4"), 2);
  EXPECT_GE(numero("select count(*) from colaboradores where col_status = 'V'"), 2);
  // Every payment condition has terms whose percentages make the whole.
  EXPECT_EQ(numero("select count(*) from cond_pagto c where (select sum(p.cpr_perc) from cond_pagto_prazos p "
                   "where p.emp_codigo = c.emp_codigo and p.cpr_num = c.cpr_num) <> 100"),
            0);
  EXPECT_GE(numero("select count(*) from cond_pagto_prazos where cpr_perc > 0 and cpr_prazo > 0"), 2);
  EXPECT_EQ(numero("select count(*) from pos p, clifor c where p.cf_docto = c.cf_docto"), 1);
  EXPECT_EQ(valor("select cx_status from caixas_status where emp_codigo = 1 and login_id = 'supervisor' and cx_data = ?",
                  {ui::clock().today()}),
            "A");
  // The parameter catalogue is merged: the payment condition's kinds of term are there.
  EXPECT_GT(numero("select count(*) from parametros"), 200);
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 6 and par_posicao = '14'"), "Prazo;1");
  EXPECT_TRUE(crypto::IsPasswordHash(valor("select par_descricao from parametros where par_tabela = 6 and par_posicao = '77'")));

  const QString tabelas[] = {"produtos", "precos", "clifor", "colaboradores", "cond_pagto_prazos", "pos",
                             "caixas_status", "parametros"};
  QList<int> antes;
  for (const QString& t : tabelas) antes << numero("select count(*) from " + t);
  Amostra::CarregaAmostra(cnnBanco);
  Amostra::MesclaParametros(root->parent());
  for (int i = 0; i < antes.size(); ++i) EXPECT_EQ(numero("select count(*) from " + tabelas[i]), antes[i]) << tabelas[i].toStdString();
}

TEST_P(AmostraSegredos, TheSamplesDocumentsPrintToTextFilesOfTheInstallRoot) {
  Amostra::CarregaAmostra(cnnBanco);
  Amostra::MesclaParametros(root->parent());
  // The installer's own choice for one kind stays.
  Param::GravaParametro(Param::ImpressoraDocumento(9), "Matricial", "", "CAIXA1", 9, "IMPRESSORA", "");
  EXPECT_EQ(ImpressorasAmostra::Prepara(root->parent(), "CAIXA1"), 10);
  EXPECT_EQ(ImpressorasAmostra::Prepara(root->parent(), "CAIXA1"), 0);
  // The program registers what vesk.ini names, as at its start.
  const QString ini = QDir(root->parent()).filePath("vesk.ini");
  ASSERT_EQ(print::addFilePrinters(settings::IniFile::read(ini, "Impressoras", "Arquivos"), root->parent(),
                                   print::Content::Text),
            ImpressorasAmostra::Entradas().size());
  // A receipt reprinted at this station goes to the receipts' file, with no printer asked.
  const QString impressora = FuncoesDiv::ImpressoraTexto(8, "CAIXA1");
  EXPECT_EQ(impressora, "Arquivo Comprovantes");
  EXPECT_EQ(FuncoesDiv::ImpressoraTexto(9, "CAIXA1"), "Matricial");
  ASSERT_TRUE(print::installedPrinters().contains(impressora));
  print::printRaw(impressora, vb::toCp1252(u"SÓDICA 500MG\r\n"), "Pedido/Orçamento");
  QFile f(QDir(root->parent()).filePath("impressao/comprovantes.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "SÓDICA 500MG\r\n");
  for (const QString& e : ImpressorasAmostra::Entradas()) print::removeFilePrinter(e.section('=', 0, 0));
}

TEST_P(AmostraSegredos, WithoutSampleRegistersOnlyTheCompanyAndSupervisorAreLoaded) {
  Amostra::CarregaAmostra(cnnBanco, false, false);
  EXPECT_EQ(numero("select count(*) from usuario_system where supervisor = 1"), 1);
  for (const char* t : {"produtos", "clifor", "cond_pagto", "pos", "caixas_status"})
    EXPECT_EQ(numero(QString("select count(*) from ") + t), 0) << t;
}

TEST_P(AmostraSegredos, EachShippedPasswordCanBeRenewedAndTheFileStaysTheOwners) {
  const QString admin = Segredos::NovaSenhaAdministrador(root->parent());
  EXPECT_TRUE(crypto::VerifyPassword(admin.toUpper(), seguranca("SenhaSupervisor")));
  EXPECT_FALSE(crypto::VerifyPassword("KWU@DRENO", seguranca("SenhaSupervisor")));
  const QString padrao = Segredos::NovaSenhaPadrao(root->parent());
  EXPECT_TRUE(crypto::VerifyPassword(padrao, seguranca("SenhaPadrao")));
  EXPECT_FALSE(crypto::VerifyPassword("vertumo", seguranca("SenhaPadrao")));

  // The release password: the initial value and the parameter already in the database.
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '77', 'GERAL', ?)",
                   {crypto::HashPassword("123456")});
  const QString liberacao = Segredos::NovaSenhaLiberacao(cnnBanco, root->parent());
  EXPECT_EQ(liberacao.size(), 6);
  EXPECT_TRUE(crypto::VerifyPassword(liberacao, seguranca("SenhaLiberacaoVenda")));
  EXPECT_TRUE(crypto::VerifyPassword(liberacao, valor("select par_descricao from parametros where par_tabela = 6")));

  const QString texto = root->readFile("instalacao.ini");
  for (const QString& s : {admin, padrao, liberacao}) EXPECT_FALSE(texto.contains(s));
  EXPECT_TRUE(texto.contains("[Desenvolvimento]"));  // the rest of the file stays
  EXPECT_EQ(QFileInfo(instalacao()).permissions() & QFileDevice::Permissions(0x7077),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_P(AmostraSegredos, ANewCipherKeyReciphersTheTerminalPasswordsOrChangesNothing) {
  const QString antiga = seguranca("ChaveCripto");
  terminal(1, crypto::Cifra("segredo-1", crypto::ChaveDeTexto(antiga)));
  terminal(2, QString());
  EXPECT_EQ(Segredos::NovaChaveCripto(cnnBanco, root->parent()), 1);
  const QString nova = seguranca("ChaveCripto");
  EXPECT_NE(nova, antiga);
  EXPECT_GE(nova.size(), 24);
  EXPECT_EQ(crypto::Decifra(senhaTerminal(1), crypto::ChaveDeTexto(nova)), "segredo-1");
  EXPECT_TRUE(senhaTerminal(2).isEmpty());

  // A value the current key cannot read: refused, and neither the key nor any value changes.
  terminal(3, crypto::Cifra("de-outra-chave", crypto::ChaveDeTexto("outra")));
  const QString guardada1 = senhaTerminal(1);
  EXPECT_THROW(Segredos::NovaChaveCripto(cnnBanco, root->parent()), vb::Error);
  EXPECT_EQ(seguranca("ChaveCripto"), nova);
  EXPECT_EQ(senhaTerminal(1), guardada1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(AmostraSegredos, PlainLoginPasswordsAreHashedAllAtOnce) {
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('a', 'Clara', 0)");
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('b', ?, 0)", {crypto::HashPassword("x")});
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('c', null, 0)");
  const QString b = valor("select senha from usuario_system where login_id = 'b'");
  EXPECT_EQ(Segredos::ProtegeSenhasLogin(cnnBanco), 1);
  EXPECT_TRUE(crypto::VerifyPassword("Clara", valor("select senha from usuario_system where login_id = 'a'")));
  EXPECT_EQ(valor("select senha from usuario_system where login_id = 'b'"), b);
  EXPECT_TRUE(valor("select senha from usuario_system where login_id = 'c'").isEmpty());
  EXPECT_EQ(Segredos::ProtegeSenhasLogin(cnnBanco), 0);
}

VESK_DB_SUITE(AmostraSegredos);

}  // namespace
