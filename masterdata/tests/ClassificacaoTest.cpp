// The seven classification registers on the register window family: include, refusals,
// update, search, deletion through the rules, navigation, the flag rule, next code, list
// report and query window, and the row of the typed key.

#include "CadastroFixture.h"

#include "common/janelas/frmConsulta.h"
#include "common/relatorio/tests/Janelas.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "db/lib/Amostra.h"
#include "common/janelas/uscQuadel.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QTest>

using namespace cadastrotest;

namespace {

const QString kSemLinhas = "Não existem linhas para esta condição.";
const QString kQuebra = QString(QChar(10)) + QChar(13);

class Classificacao : public CadastroTest {};

}  // namespace

TEST_P(Classificacao, IncludesRefusesADuplicateAndUpdates) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), m.legenda(0));
    EXPECT_EQ(w->chave->objectName(), m.caixaChave);
    EXPECT_EQ(w->descricao->objectName(), m.caixaDescricao);
    EXPECT_TRUE(w->chave->isEnabled());
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");

    digita(w, "5", "  novo item");
    w->Incluir();
    semMensagem();
    EXPECT_EQ(descricaoDe(m, 1, 5).toString(), "  NOVO ITEM");  // upper case, blanks kept
    EXPECT_EQ(coluna(m, m.flag, 1, 5).toString(), "N");
    if (m.data) {
      EXPECT_EQ(coluna(m, "dat_alteracao", 1, 5).toDateTime().date(), QDate(2026, 3, 10));
    }
    EXPECT_EQ(w->windowTitle(), m.legenda(1));
    EXPECT_TRUE(w->chave->text().isEmpty());
    EXPECT_TRUE(w->descricao->text().isEmpty());

    digita(w, "5", "outro");
    w->Incluir();
    esperaMensagem(m.jaCadastrado, 16, m.titulo("Inclusão"));
    EXPECT_EQ(conta(m), 1);
    EXPECT_EQ(w->descricao->text(), "outro");  // the boxes keep what was typed

    w->Primeiro();
    EXPECT_EQ(w->chave->text(), "5");
    EXPECT_EQ(w->descricao->text(), "  NOVO ITEM");
    EXPECT_EQ(w->chave->isEnabled(), !m.codificado);
    if (m.codificado) {
      // While the stored row is shown the locked code can only be found again.
      w->Incluir();
      esperaMensagem(m.jaCadastrado, 16, m.titulo("Inclusão"));
    }

    alteraEMarca(m, w);
    EXPECT_EQ(w->descricao->text(), "ALTERADO");
    EXPECT_EQ(w->chkDesab->checkState(), Qt::Checked);

    w->Limpar();
    EXPECT_TRUE(w->chave->isEnabled());
    digita(w, "9", "nenhum");
    w->Atualiza();
    esperaMensagem(m.naoCadastrado, 16, m.titulo("Atualiza"));
    EXPECT_EQ(conta(m), 1);

    // The checks: no key, a zero key, a blank description.
    for (const QString& k : {QString(), QString("0")}) {
      digita(w, k, "x");
      w->Incluir();
      esperaMensagem(m.faltaChave(), 64, "Consistência");
    }
    digita(w, "3", "   ");
    w->Atualiza();
    esperaMensagem("Informe a descrição.", 64, "Consistência");
    EXPECT_EQ(conta(m), 1);
    fecha(w);
  }
}

TEST_P(Classificacao, SearchesByDescriptionAndKeyWithinTheCompany) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 1, "ALFA");
    linha(m, 1, 2, "BETA");
    linha(m, 1, 3, "ALFABETO");
    linha(m, 2, 4, "ALFA");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), m.legenda(3));

    w->Limpar();
    w->descricao->setText("alfa ");
    w->Procurar();
    semMensagem();
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
    EXPECT_EQ(w->chave->text(), "1");
    EXPECT_EQ(w->windowTitle(), m.legenda(2));
    EXPECT_EQ(w->chave->isEnabled(), !m.codificado);

    // A description typed without its accent, in any case, finds the accented one.
    linha(m, 1, 7, "HIGIENE E AÇÃO");
    for (const char* digitado : {"acao", "AÇÃO", "Ação"}) {
      w->Limpar();
      w->descricao->setText(QString::fromUtf8(digitado));
      w->Procurar();
      semMensagem();
      EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1) << digitado;
      EXPECT_EQ(w->chave->text(), "7") << digitado;
    }
    cnnBanco.Execute(QStringLiteral("delete from %1 where %2 = ?").arg(QString::fromLatin1(m.tabela), QString::fromLatin1(m.chave)),
                     {chaveDe(m, 7)});

    w->Limpar();
    w->descricao->setText("zzz");
    w->Procurar();
    esperaMensagem(kSemLinhas, 64, m.titulo("Procura"));
    EXPECT_EQ(w->windowTitle(), m.legenda(0));
    EXPECT_EQ(w->descricao->text(), "zzz");
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");

    w->Limpar();
    w->Procurar();  // nothing typed: every row of the company
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 3);
    EXPECT_EQ(w->chave->text(), "1");

    procuraPelaChave(w);
    fecha(w);
  }
}

TEST_P(Classificacao, DeletesThroughItsRuleAndRefusesAReferencedRow) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 5, "CINCO");
    linha(m, 1, 6, "SEIS");
    cnnBanco.Execute(m.referencia);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->chave->text(), "5");

    msgs().answer(ui::No);
    w->Excluir();
    esperaMensagem(m.pergunta, 292, m.titulo("Exclusão"));
    EXPECT_EQ(conta(m), 2);

    ASSERT_NO_FATAL_FAILURE(excluiEmUso(w, m.recusa));
    msgs().shown.clear();
    EXPECT_EQ(conta(m), 2);
    EXPECT_EQ(w->chave->text(), "5");
    EXPECT_EQ(w->chave->isEnabled(), !m.codificado);

    cnnBanco.Execute("delete from produtos_detalhe");
    cnnBanco.Execute("delete from produtos");
    msgs().answer(ui::Yes);
    w->Excluir();
    esperaMensagem(m.pergunta, 292, m.titulo("Exclusão"));
    EXPECT_TRUE(descricaoDe(m, 1, 5).isNull());
    EXPECT_EQ(w->chave->text(), "6");
    EXPECT_EQ(w->windowTitle(), m.legenda(1));

    excluiAUltima(m, w);
    EXPECT_TRUE(w->chave->isEnabled());
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");
    fecha(w);
  }
}

TEST_P(Classificacao, TheMovesAndTheirNavigationMasks) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    CadastroPadrao* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrePercorrendo(m, w));
    w->Limpar();
    w->chave->setText("2");
    w->Procurar();
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "SNNN");
    fecha(w);
  }
}

TEST_P(Classificacao, TheFlagRuleOfEachMemberAndANullFlagKeptAsItIs) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    const struct {
      int codigo;
      QVariant flag;
      Qt::CheckState numerado, codificado;
    } linhas[] = {
        {1, "S", Qt::Checked, Qt::Checked},
        {2, "N", Qt::Unchecked, Qt::Unchecked},
        {3, "X", Qt::Checked, Qt::Unchecked},
        {4, vb::Null(), Qt::PartiallyChecked, Qt::PartiallyChecked},
        {5, "", Qt::PartiallyChecked, Qt::PartiallyChecked},
    };
    for (const auto& l : linhas) linha(m, 1, l.codigo, "LINHA", l.flag);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    for (const auto& l : linhas) {
      w->adoRSCadastro.setAbsolutePosition(l.codigo);
      w->Display();
      EXPECT_EQ(w->chkDesab->checkState(), m.codificado ? l.codificado : l.numerado) << l.codigo;
    }
    // Saved untouched, the flag without a value stays without one; a click ticks it.
    w->adoRSCadastro.setAbsolutePosition(4);
    w->Display();
    w->descricao->setText("nulo");
    w->Atualiza();
    semMensagem();
    EXPECT_TRUE(vb::IsNull(coluna(m, m.flag, 1, 4)));
    EXPECT_EQ(descricaoDe(m, 1, 4).toString(), "NULO");
    w->chkDesab->click();
    EXPECT_EQ(w->chkDesab->checkState(), Qt::Checked);
    w->Atualiza();
    EXPECT_EQ(coluna(m, m.flag, 1, 4).toString(), "S");
    w->chkDesab->click();
    EXPECT_EQ(w->chkDesab->checkState(), Qt::Unchecked);
    // Another letter is written back as the box shows it.
    w->adoRSCadastro.setAbsolutePosition(3);
    w->Display();
    w->Atualiza();
    EXPECT_EQ(coluna(m, m.flag, 1, 3).toString(), m.codificado ? "N" : "S");
    fecha(w);
  }
}

TEST_P(Classificacao, F5AndADoubleClickProposeTheCompanysNextCode) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->chave, Qt::Key_F5);
    EXPECT_EQ(w->chave->text(), "1");
    fecha(w);

    linha(m, 1, 1, "A");
    linha(m, 1, 2, "B");
    linha(m, 1, 7, "C");
    linha(m, 2, 50, "OUTRA EMPRESA");
    w = abre(m);
    if (m.codificado) {
      QTest::keyClick(w->chave, Qt::Key_F5);  // locked while the row is shown
      EXPECT_EQ(w->chave->text(), "1");
    }
    propoeProximo(w, "8");

    // A number wider than the box is not cut into another row's number.
    const int maior = m.digitos == 5 ? 99999 : 999;
    linha(m, 1, maior, "ULTIMO");
    w->chave->setText("12");
    QTest::keyClick(w->chave, Qt::Key_F5);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.contains(QString::number(maior + 1)));
    msgs().shown.clear();
    EXPECT_EQ(w->chave->text(), "12");
    fecha(w);
    cnnBanco.Execute(QString("delete from %1").arg(m.tabela));
  }
}

TEST_P(Classificacao, UpdateAndDeleteActOnTheRowOfTheTypedKey) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 1, "UM");
    linha(m, 1, 2, "DOIS");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->chave->text(), "1");

    // Cleared, another existing key typed: that row is rewritten, the shown one kept.
    w->Limpar();
    digita(w, "2", "novo");
    w->Atualiza();
    semMensagem();
    EXPECT_EQ(descricaoDe(m, 1, 2).toString(), "NOVO");
    EXPECT_EQ(descricaoDe(m, 1, 1).toString(), "UM");
    EXPECT_EQ(w->chave->text(), "2");
    EXPECT_EQ(w->descricao->text(), "NOVO");

    if (!m.codificado) {
      // The number retyped over a shown row.
      w->Primeiro();
      digita(w, "2", "outro");
      w->Atualiza();
      semMensagem();
      EXPECT_EQ(descricaoDe(m, 1, 2).toString(), "OUTRO");
      EXPECT_EQ(descricaoDe(m, 1, 1).toString(), "UM");
    }

    // The deletion first shows the row it asks about.
    w->Primeiro();
    w->Limpar();
    w->chave->setText("2");
    msgs().answer(ui::No);
    w->Excluir();
    esperaMensagem(m.pergunta, 292, m.titulo("Exclusão"));
    EXPECT_EQ(w->chave->text(), "2");
    EXPECT_NE(w->descricao->text(), "UM");
    msgs().answer(ui::Yes);
    w->Excluir();
    msgs().shown.clear();
    EXPECT_TRUE(descricaoDe(m, 1, 2).isNull());
    EXPECT_EQ(descricaoDe(m, 1, 1).toString(), "UM");

    // A key that names no row deletes nothing.
    w->Limpar();
    w->chave->setText("9");
    w->Excluir();
    esperaMensagem(m.naoCadastrado, 16, m.titulo("Exclusão"));
    w->chave->clear();
    w->Excluir();
    esperaMensagem(m.faltaChave(), 64, "Consistência");
    EXPECT_EQ(conta(m), 1);
    fecha(w);
  }
}

TEST_P(Classificacao, ACompanyChangeNeverMovesARowToAnotherCompany) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 5, "EMPRESA UM");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    auto* seletor = w->findChild<uscQuadel*>("quadelresa");
    ASSERT_NE(seletor, nullptr);
    EXPECT_EQ(seletor->Codigo(), 1);
    EXPECT_EQ(seletor->texto(), "0001 - Teste");

    intEmpresa = 2;
    Janelas::AtualizaSeletorEmpresa();
    EXPECT_EQ(seletor->Codigo(), 2);
    EXPECT_EQ(w->chave->text(), "5");  // the rows are not read again
    w->descricao->setText("mudou");
    w->Atualiza();
    esperaMensagem(m.naoCadastrado, 16, m.titulo("Atualiza"));
    w->Excluir();
    esperaMensagem(m.naoCadastrado, 16, m.titulo("Exclusão"));
    EXPECT_EQ(descricaoDe(m, 1, 5).toString(), "EMPRESA UM");
    EXPECT_TRUE(descricaoDe(m, 2, 5).isNull());

    // The same key in the new company: the window goes to that company's row.
    linha(m, 2, 5, "EMPRESA DOIS");
    msgs().answer(ui::No);
    w->Excluir();
    esperaMensagem(m.pergunta, 292, m.titulo("Exclusão"));
    EXPECT_EQ(w->descricao->text(), "EMPRESA DOIS");
    EXPECT_EQ(seletor->Codigo(), 2);
    w->descricao->setText("mudou");
    w->Atualiza();
    semMensagem();
    EXPECT_EQ(descricaoDe(m, 2, 5).toString(), "MUDOU");
    msgs().answer(ui::Yes);
    w->Excluir();
    msgs().shown.clear();
    EXPECT_TRUE(descricaoDe(m, 2, 5).isNull());
    EXPECT_EQ(descricaoDe(m, 1, 5).toString(), "EMPRESA UM");
    EXPECT_EQ(coluna(m, "emp_codigo", 1, 5).toInt(), 1);
    fecha(w);
    intEmpresa = 1;
  }
}

TEST_P(Classificacao, DatabaseFailuresAreReportedAndLeaveNothingHalfDone) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 1, "UM");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    // The description column goes away under the open window.
    cnnBanco.Execute(QString("alter table %1 drop column %2").arg(m.tabela, m.descricao));

    w->Limpar();
    digita(w, "2", "dois");
    w->Incluir();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(QString::fromUtf8(m.falhaInclusao) + kQuebra));
    EXPECT_GT(msgs().shown[0].text.size(), QString::fromUtf8(m.falhaInclusao).size() + 2);
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, m.titulo("Inclusão"));
    msgs().shown.clear();
    EXPECT_EQ(conta(m), 1);
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
    EXPECT_EQ(w->descricao->text(), "dois");

    relogio->advance(1000);  // each error log entry is keyed by its time
    w->Primeiro();
    w->descricao->setText("alterado");
    w->Atualiza();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith("A atualização não pode ser efetuada." + kQuebra +
                                               "Acerte e tente novamente!" + kQuebra));
    EXPECT_EQ(msgs().shown[0].style, 32);
    EXPECT_EQ(msgs().shown[0].title, m.titulo("Atualiza"));
    msgs().shown.clear();
    // The refusal keeps what was typed, for the user to correct.
    EXPECT_FALSE(w->chave->text().isEmpty());
    EXPECT_EQ(w->descricao->text(), "alterado");
    const QString log = root->readFile("erros20260310.log");
    EXPECT_TRUE(log.contains(QString(m.janela) + ".Incluir"));
    EXPECT_TRUE(log.contains(QString(m.janela) + ".Atualiza"));
    fecha(w);
  }
}

TEST_P(Classificacao, PrintsTheWindowsRowsAndComesBackToTheShownRow) {
  relatoriotest::Janelas janelas;
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 1, "PRIMEIRO");
    linha(m, 1, 2, vb::Null());
    linha(m, 1, 3, "TERCEIRO", "S");
    linha(m, 2, 4, "OUTRA EMPRESA");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    w->Proximo();
    janelas.mostradas = 0;
    w->Imprimir();
    semMensagem();
    ASSERT_EQ(janelas.mostradas, 1);
    EXPECT_EQ(janelas.titulos.last(), m.listaLegenda);
    ASSERT_TRUE(janelas.paginas);
    const QString texto = janelas.paginas->pageText(0);
    EXPECT_TRUE(texto.contains(m.listaTitulo));
    EXPECT_TRUE(texto.contains("Drogaria Teste Ltda."));
    EXPECT_TRUE(texto.contains("PRIMEIRO"));
    EXPECT_TRUE(texto.contains("TERCEIRO"));
    EXPECT_FALSE(texto.contains("OUTRA EMPRESA"));
    if (m.codificado) { EXPECT_TRUE(texto.contains("Desabilitado")); }
    EXPECT_EQ(w->chave->text(), "2");
    EXPECT_EQ(w->adoRSCadastro.AbsolutePosition(), 2);

    w->Limpar();
    w->descricao->setText("nada");
    msgs().answer(ui::OK);
    w->Procurar();
    msgs().shown.clear();
    msgs().answer(ui::OK);
    w->Imprimir();
    esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
    EXPECT_EQ(janelas.mostradas, 1);
    fecha(w);
  }
}

TEST_P(Classificacao, TheQueryWindowUsesTheShippedLayoutAndShowsTheChosenRow) {
  Amostra::PreparaRaiz(root->parent());
  strPastaLayouts = root->file("layouts") + "/";
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    for (int i = 1; i <= 3; ++i) linha(m, 1, i, QString("LINHA %1").arg(i));
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    w->Consultar();
    semMensagem();
    QPointer<frmConsulta> c = frmConsulta::Instancia();
    EXPECT_EQ(c->titulo(), m.consultaTitulo);
    EXPECT_EQ(c->cmbColunas->count(), 3);  // the company column is hidden
    c->grdConsulta->MoveToBookmark(3);
    c->grdConsulta_DblClick();
    EXPECT_EQ(w->chave->text(), "3");
    EXPECT_EQ(w->descricao->text(), "LINHA 3");
    EXPECT_EQ(w->chave->isEnabled(), !m.codificado);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fecha(w);
  }
}

VESK_DB_SUITE(Classificacao);
