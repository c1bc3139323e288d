-- What the printed documents of a sale read that no other subsystem has defined yet: the
-- consignment header and its items, the delivery of a sale and the service orders' time
-- entries.
alter table consignacao add column emp_codigo smallint;
alter table consignacao add column est_codigo smallint;
alter table consignacao add column con_numero integer;
alter table consignacao add column con_compl varchar(20);
alter table consignacao add column con_status varchar(1);
alter table consignacao add column col_codigo integer;
alter table consignacao add column login_id varchar(30);
alter table consignacao add column con_data timestamp;
alter table consignacao add column dat_alteracao timestamp;

create table consig_item (
  emp_codigo    smallint    not null,
  est_codigo    smallint    not null,
  con_numero    integer     not null,
  con_compl     varchar(20) not null,
  con_item      integer     not null,
  prod_codigo   varchar(20),
  con_qtde      numeric(19,4),
  con_vlunit    numeric(19,4),
  con_itemdev   smallint,
  con_vendido   smallint,
  con_vend      numeric(19,4),
  con_devolucao timestamp,
  primary key (emp_codigo, est_codigo, con_numero, con_compl, con_item)
);

create table entregas (
  id             {{AUTO_ID}},
  emp_codigo     smallint    not null,
  est_codigo     smallint    not null,
  ped_numero     integer     not null,
  ped_compl      varchar(20) not null,
  ent_data       timestamp,
  ent_ender      varchar(60),
  ent_bairro     varchar(40),
  ent_cidade     varchar(40),
  ent_cep        varchar(9),
  ent_fone       varchar(20),
  ent_vr_troco   numeric(19,4),
  ent_observacao varchar(255)
);

create table ordservico_apontamento (
  id          {{AUTO_ID}},
  emp_codigo  smallint    not null,
  est_codigo  smallint    not null,
  os_numero   integer     not null,
  os_compl    varchar(20) not null,
  os_equipto  integer,
  col_codigo  integer,
  prod_codigo varchar(20),
  os_data     timestamp,
  os_hora_ini varchar(8),
  os_hora_fin varchar(8),
  os_horas    integer
);
