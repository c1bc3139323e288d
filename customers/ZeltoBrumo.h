#pragma once
// The customer/supplier selector of the sale, register and report windows (instances
// ucsCliFor, ucsCliente, ucsCliForCF). It chooses a party of clifor by its code, by a part
// of its name or by its document, over the connection the window hands it (conex), and
// raises Selecionado once for each choice. Assigning Docto counts as a choice: the party of
// that document is loaded, and an empty document (or "0") chooses none.
//
// With semcadastro set it also holds a buyer without registration: Docto then stays empty
// and the nine texts (name, CPF/CNPJ, state registration, address, neighbourhood, postal
// code as a whole number, city, state, phone) are what was typed or set. A text set by code
// or typed by the user drops the chosen party (without the event), so a window can write a
// stored buyer's texts and then its document last: a registered document loads its party over
// them, an empty one keeps them.

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <optional>

class QGroupBox;
class QLineEdit;
class QToolButton;
namespace db { class Connection; class Recordset; }

class ZeltoBrumo : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Docto READ Docto WRITE setDocto)
  Q_PROPERTY(QString Codigo READ Codigo WRITE setCodigo)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  Q_PROPERTY(QString tabela READ tabela WRITE setTabela)
  Q_PROPERTY(QString condicao READ condicao WRITE setCondicao)
  Q_PROPERTY(bool semcadastro READ semcadastro WRITE setSemcadastro)
  Q_PROPERTY(QString Nome READ Nome WRITE setNome)
  Q_PROPERTY(QString CNPJ READ CNPJ WRITE setCNPJ)
  Q_PROPERTY(QString InscEst READ InscEst WRITE setInscEst)
  Q_PROPERTY(QString Endereco READ Endereco WRITE setEndereco)
  Q_PROPERTY(QString Bairro READ Bairro WRITE setBairro)
  Q_PROPERTY(qint64 Cep READ Cep WRITE setCep)
  Q_PROPERTY(QString Cidade READ Cidade WRITE setCidade)
  Q_PROPERTY(QString UF READ UF WRITE setUF)
  Q_PROPERTY(QString Fone READ Fone WRITE setFone)

 public:
  explicit ZeltoBrumo(QWidget* pai = nullptr);

  // The connection the parties are read over (the window's cnnBanco) and the dialect flag of
  // the windows that pass it; without a connection nothing is read.
  void setConex(db::Connection* conexao, bool sqlServer = false);
  db::Connection* conex() const { return conex_; }

  // The chosen party's cf_docto; empty when none is chosen (also for a typed buyer). A
  // document with no clifor row is kept as given, with nothing loaded.
  QString Docto() const { return docto_; }
  void setDocto(const QString& docto);
  // The read setDocto makes of a document (its text and values), for a work that reads it
  // ahead with others (FuncoesDiv::LeiturasProntas).
  std::pair<QString, QVariantList> LeituraDocto(const QString& docto) const;
  // The party code shown. Assigning a code that a clifor row carries chooses that party
  // (with the event); "0" or an empty code, or an unknown one, only drops the chosen party.
  QString Codigo() const;
  void setCodigo(const QString& codigo);

  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  QString caption() const;
  void setCaption(const QString& caption);
  bool semcadastro() const { return semCadastro_; }
  void setSemcadastro(bool aceita);
  // With it, Enter in a box of the selector moves on to the next field of the window once the
  // party was found, or at once when the box is empty (nothing to look for); without it Enter
  // only looks the party up.
  void setEnterAvanca(bool avanca) { enterAvanca_ = avanca; }

  // The table the parties are read from ("clifor" unless a window names another) and a fixed
  // condition of the window's design on it (as " cf_status >= 2"), added to the finder's and
  // the code's searches. The condition is program text, never typed by a user.
  QString tabela() const { return tabela_; }
  void setTabela(const QString& t) { tabela_ = t.trimmed().isEmpty() ? QStringLiteral("clifor") : t.trimmed(); }
  QString condicao() const { return condicao_; }
  void setCondicao(const QString& c) { condicao_ = c; }

  // The parties the finder offers: cf_status from minimo to maximo (either may be open).
  void setFaixaStatus(std::optional<int> minimo, std::optional<int> maximo);

  // The texts of the chosen party, or of the typed buyer.
  QString Nome() const;
  QString CNPJ() const;
  QString InscEst() const;
  QString Endereco() const;
  QString Bairro() const;
  qint64 Cep() const;
  QString Cidade() const;
  QString UF() const;
  QString Fone() const;
  void setNome(const QString& t);
  void setCNPJ(const QString& t);
  void setInscEst(const QString& t);
  void setEndereco(const QString& t);
  void setBairro(const QString& t);
  void setCep(qint64 cep);
  void setCidade(const QString& t);
  void setUF(const QString& t);
  void setFone(const QString& t);
  // Code 0, the nine texts and the document empty, without the event.
  void Limpa();

  // The finder: opens rs on the parties of the status range whose name contains the text
  // (any case) or, for a text of digits and punctuation only, whose document's digits begin
  // with its digits; ordered by name. False when the query could not be opened.
  bool Procura(const QString& texto, db::Recordset& rs) const;
  // Runs the finder on a typed text (Enter in the name or document box, the find button):
  // one party is chosen at once, several are offered in the pick list (frmBuscaCliFor); with
  // none, a typed buyer stays under semcadastro, else the user is told. True when chosen.
  bool Busca(const QString& texto);
  // Enter in the code box: the party of that code within the status range.
  bool BuscaCodigo(const QString& codigo);

  QGroupBox* fraCliFor;
  QLineEdit* txtCodigo;
  QLineEdit* txtNome;
  QLineEdit* txtDocto;
  QToolButton* cmdBusca;
  QLineEdit* txtInscEst;
  QLineEdit* txtEndereco;
  QLineEdit* txtBairro;
  QLineEdit* txtCep;
  QLineEdit* txtCidade;
  QLineEdit* txtUF;
  QLineEdit* txtFone;

 signals:
  // A party was chosen (by the user, or by assigning Docto); Docto is readable.
  void Selecionado();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostra(db::Recordset& rs);  // loads the current row as the chosen party
  // The same from a row's values by column name.
  void mostra(const std::function<QVariant(const char*)>& valor);
  void solta();                   // drops the chosen party, clearing its texts
  void escreve(QLineEdit* e, const QString& t);
  void atualizaEdicao();
  QString condicaoStatus(QVariantList& valores) const;

  db::Connection* conex_ = nullptr;
  bool sqlServer_ = false;
  QString docto_;
  QString tag_;
  bool semCadastro_ = false;
  bool enterAvanca_ = false;
  std::optional<int> statusMin_, statusMax_;
  bool carregando_ = false;
  QString tabela_ = QStringLiteral("clifor");
  QString condicao_;
};
