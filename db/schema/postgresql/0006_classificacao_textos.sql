-- Active-ingredient names take up to 130 characters (SQLite keeps any length).
alter table principio_ativo alter column pri_descricao type varchar(130);
