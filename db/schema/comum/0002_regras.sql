-- Tables of the common business rules: the drawer balances, the stock documents, the parties
-- and the orders, and the tables whose rows keep a party from being deleted. Only the
-- columns these rules read or write are defined here; the subsystems that own the tables add
-- theirs. Tables whose key the system does not give carry a surrogate id.

-- Drawer balances of a user per company and day, and per payment species.
create table caixas_status (
  emp_codigo smallint      not null,
  login_id   varchar(30)   not null,
  cx_data    timestamp     not null,
  cx_status  varchar(1),
  cx_saldo   numeric(19,4) default 0,
  primary key (emp_codigo, login_id, cx_data)
);

create table caixas_status_esp (
  emp_codigo  smallint      not null,
  login_id    varchar(30)   not null,
  cx_data     timestamp     not null,
  esp_codigo  integer       not null,
  cxesp_saldo numeric(19,4) default 0,
  primary key (emp_codigo, login_id, cx_data, esp_codigo)
);

-- Stock documents and their lines.
create table estoque (
  emp_codigo    smallint     not null,
  est_codigo    smallint     not null,
  est_docto     integer      not null,
  est_data      timestamp,
  est_historico varchar(255),
  primary key (emp_codigo, est_codigo, est_docto)
);

create table estoque_detalhe (
  emp_codigo     smallint      not null,
  est_codigo     smallint      not null,
  est_docto      integer       not null,
  est_itens      integer       not null,
  prod_codigo    varchar(20),
  est_operacao   varchar(1),
  est_quantidade numeric(19,4) default 0,
  est_valor      numeric(19,4) default 0,
  pc_codigo      numeric(19,0),
  cc_num         numeric(19,0),
  eqp_codigo     integer,
  est_indice     integer,
  primary key (emp_codigo, est_codigo, est_docto, est_itens)
);

-- Parties: customers and suppliers, their billing data and their contacts.
create table clifor (
  cf_docto varchar(18) not null primary key
);

create table clifor_fat (
  cf_docto   varchar(18) not null,
  emp_codigo smallint    not null,
  est_codigo smallint    not null,
  primary key (cf_docto, emp_codigo, est_codigo)
);

create table contclifor (
  clifor_docto varchar(18)  not null,
  ccf_cod      integer      not null,
  ccf_nome     varchar(30),
  ccf_obs      varchar(100),
  primary key (clifor_docto, ccf_cod)
);

-- Orders with their lines and instalments.
create table pedidos (
  emp_codigo smallint    not null,
  est_codigo smallint    not null,
  ped_numero integer     not null,
  ped_compl  varchar(20) not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl)
);

create table pedidos_itens (
  emp_codigo  smallint    not null,
  est_codigo  smallint    not null,
  ped_numero  integer     not null,
  ped_compl   varchar(20) not null,
  item_numero integer     not null,
  prod_codigo varchar(20),
  est_docto   integer,
  est_indice  integer,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero)
);

create table pedidos_parcelas (
  emp_codigo  smallint    not null,
  est_codigo  smallint    not null,
  ped_numero  integer     not null,
  ped_compl   varchar(20) not null,
  parc_numero integer     not null,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero)
);

-- Rows that name a party.
create table entrada (
  id       {{AUTO_ID}},
  cf_docto varchar(18)
);

create table fornecedoresclasses (
  id               {{AUTO_ID}},
  codigofornecedor varchar(18)
);

create table nf_diversas (
  emp_codigo smallint    not null,
  nfd_numero integer     not null,
  nfd_serie  varchar(10) not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, nfd_numero, nfd_serie)
);

create table nf_canceladas (
  id       {{AUTO_ID}},
  cf_docto varchar(18)
);

create table pagar (
  id       {{AUTO_ID}},
  cf_docto varchar(18)
);

create table receber (
  emp_codigo smallint    not null,
  rec_docto  integer     not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, rec_docto)
);

create table orcservico (
  emp_codigo smallint    not null,
  est_codigo smallint    not null,
  orc_numero integer     not null,
  orc_compl  varchar(20) not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, est_codigo, orc_numero, orc_compl)
);

create table ordservico (
  emp_codigo smallint    not null,
  est_codigo smallint    not null,
  os_numero  integer     not null,
  os_compl   varchar(20) not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, est_codigo, os_numero, os_compl)
);

create table pos (
  emp_codigo smallint    not null,
  est_codigo smallint    not null,
  pos_numero integer     not null,
  cf_docto   varchar(18),
  primary key (emp_codigo, est_codigo, pos_numero)
);
